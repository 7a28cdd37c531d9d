#pragma once
// The shared random generator (one stream for the whole game, seedable).
#include <cstdint>

#include "engine/math.h"

namespace rf {

class Random {
public:
    static void InitState(int seed);
    // The game reseeds from the wall clock's milliseconds at start-up; with a run seed
    // fixed (the runner's --seed) that reseeding is skipped so every draw stays on the
    // seeded stream and a run repeats exactly.
    static void InitStateFromClock();
    static void FixRunSeed(uint32_t seed);  // also seeds the stream
    static void ReleaseRunSeed();
    static bool HasRunSeed();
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
