#pragma once
// The shared random generator (one stream for the whole game, seedable).
#include <cstdint>

#include "engine/math.h"

namespace rf {

class Random {
public:
    static void InitState(int seed);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    static float value();  // in [0, 1]
    static Vec3 insideUnitSphere();
    static Vec2 insideUnitCircle();
    static uint32_t NextU32();
};

}  // namespace rf
