#pragma once
// Values of the level table's Guide field: which guide a level shows the first time it is
// played. The pack sets them on each mechanic's first level; the guide overlay reads them.
#include <cstdint>

namespace rf {

enum class GuideKind : int32_t {
    None = 0,
    Swipe = 1,         // level 1: a hand shows the first swipe
    BackingUp = 2,     // a swipe toward the first car backs the train up
    Cars = 3,          // cars to collect
    Arrows = 4,
    Bridges = 5,
    StackedStart = 6,
};

}  // namespace rf
