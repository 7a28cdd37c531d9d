#pragma once
// The shared random stream: one Rng for the game's draws that no one hands a generator of
// their own (screen shakes, ad waits, the A/B variant). Seedable; with a run seed fixed (the
// runner's --seed) the start-up reseeding is skipped, so a run repeats exactly.
#include <cstdint>

#include "engine/math.h"
#include "engine/rng.h"

namespace rf {

class Random {
public:
    // The stream itself, to hand to code that takes an Rng&.
    static Rng& Shared();
    static void InitState(int seed);
    // The game reseeds at start-up, from the system's entropy unless a run seed is fixed.
    // (The name is the one the game has always called; the clock is no longer the source.)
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

    // The same draws from a given generator.
    static float Range(Rng& rng, float min, float max) { return min + (max - min) * rng.Fraction(); }
    static Vec3 insideUnitSphere(Rng& rng);
    static Vec2 insideUnitCircle(Rng& rng);
};

}  // namespace rf
