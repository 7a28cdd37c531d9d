#pragma once
// The common base of the game's screens and popups.
#include "engine/engine.h"

namespace rf {

class UIScreen : public Component {};

}  // namespace rf
