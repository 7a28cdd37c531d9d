#pragma once
// A separate revive screen; its template exists but nothing opens it.
#include "game/ui/UIScreen.h"

namespace rf {

class ReviveScreen : public UIScreen {};

}  // namespace rf
