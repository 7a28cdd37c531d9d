#pragma once
// The siding the waiting train stands on below the board: a gravel bed with sleepers and two
// rails along the waiting line, joined to the board's entry cell and ended by a buffer stop, or,
// where the rest of a long line waits out of sight, running into a shed.
// It lies low and in colours of its own (gravel, wood, steel, a red buffer), so it reads as a
// short rail spur beside the board, not as more board.
#include <vector>

#include "engine/engine.h"

namespace rf::look {

// `line`: the board cell the siding joins, then the cells of the waiting line from the head's
// (cell centres, one unit apart, each a step up, down or sideways from the one before); with
// `shed`, the last one is the shed's, its open end toward the cell before it. The parts are built
// under `root`, which stands at the train's origin.
void BuildSiding(SceneObject& root, const std::vector<Vec3>& line, bool shed);

// The shed's size: along the track, across it and its height (depth units toward the viewer).
inline constexpr float kShedLength = 1.04f, kShedWidth = 1.08f, kShedHeight = 0.95f;
// Room kept above the roof for the count of the cars inside.
inline constexpr float kShedCountHeight = 0.3f;

}  // namespace rf::look
