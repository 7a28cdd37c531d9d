/*
 * Holds one process-wide stream and a flag that keeps start-up reseeding off it; draws made
 * without a generator advance that stream, so adding or reordering one shifts the later results.
 */
#include "engine/random.h"

namespace rf {
namespace {
bool& RunSeedFixed() {
    static bool fixed = false;
    return fixed;
}
}  // namespace

Rng& Random::Shared() {
    static Rng stream = Rng::FromEntropy();
    return stream;
}

void Random::InitStateFromClock() {
    if (!RunSeedFixed()) Shared() = Rng::FromEntropy();
}

void Random::FixRunSeed(uint32_t seed) {
    RunSeedFixed() = true;
    // InitState ignores the flag, so an explicit reseed still works during a fixed run.
    InitState(static_cast<int>(seed));
}

void Random::ReleaseRunSeed() { RunSeedFixed() = false; }

bool Random::HasRunSeed() { return RunSeedFixed(); }

void Random::InitState(int seed) { Shared() = Rng(static_cast<uint32_t>(seed)); }

uint32_t Random::NextU32() { return Shared().NextU32(); }

int Random::Range(int minInclusive, int maxExclusive) {
    // Range(5, 5) returns 5 without advancing the stream.
    if (maxExclusive <= minInclusive) return minInclusive;
    return static_cast<int>(Shared().Between(minInclusive, maxExclusive));
}

float Random::value() { return Shared().Fraction(); }

float Random::Range(float min, float max) { return Range(Shared(), min, max); }

Vec3 Random::insideUnitSphere() { return insideUnitSphere(Shared()); }

Vec2 Random::insideUnitCircle() { return insideUnitCircle(Shared()); }

Vec3 Random::insideUnitSphere(Rng& rng) {
    for (;;) {
        // Points outside the ball are redrawn, which keeps the density even; braces fix the x, y,
        // z draw order.
        Vec3 v{Range(rng, -1.f, 1.f), Range(rng, -1.f, 1.f), Range(rng, -1.f, 1.f)};
        if (v.SqrMagnitude() <= 1.f) return v;
    }
}

Vec2 Random::insideUnitCircle(Rng& rng) {
    for (;;) {
        Vec2 v{Range(rng, -1.f, 1.f), Range(rng, -1.f, 1.f)};
        // (0.9, 0.9) gives 1.62 and is redrawn.
        if (v.x * v.x + v.y * v.y <= 1.f) return v;
    }
}

}  // namespace rf
