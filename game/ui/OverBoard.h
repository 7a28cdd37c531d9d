#pragma once
// Marks a passing offer the in-game screen shows over the board for a moment (the short text and
// the coin video by the hint): the play view's framing makes no room for it, so the camera stays
// where the level put it instead of swinging away and back.
#include "engine/engine.h"

namespace rf {

class OverBoard : public Component {};

}  // namespace rf

namespace rf {

// Marks a control the in-game screen shows only once play is under way (the undo button, after
// the first move): the play view's framing keeps its place clear from the level's start, so the
// camera does not move when it appears.
class ComesInPlay : public Component {};

}  // namespace rf
