/*
 * Provides one random stream shared by all callers, so each result depends on every draw made
 * before it. InitState refills the state from a seed, and FixRunSeed also makes InitStateFromClock
 * do nothing until ReleaseRunSeed.
 */
#include "engine/random.h"

#include "engine/time.h"

namespace rf {
namespace {
// xorshift128, seeded through splitmix32 so that nearby seeds differ.
struct State {
    uint32_t s[4] = {123456789u, 362436069u, 521288629u, 88675123u};
};
State& St() {
    static State st;
    return st;
}
bool& RunSeedFixed() {
    static bool fixed = false;
    return fixed;
}
}  // namespace

void Random::InitStateFromClock() {
    if (!RunSeedFixed()) InitState(WallClock::Now().Millisecond);
}

void Random::FixRunSeed(uint32_t seed) {
    RunSeedFixed() = true;
    InitState(static_cast<int>(seed));
}

void Random::ReleaseRunSeed() { RunSeedFixed() = false; }

bool Random::HasRunSeed() { return RunSeedFixed(); }

void Random::InitState(int seed) {
    uint32_t x = static_cast<uint32_t>(seed);
    for (auto& v : St().s) {
        x += 0x9e3779b9u;
        uint32_t z = x;
        z = (z ^ (z >> 16)) * 0x85ebca6bu;
        z = (z ^ (z >> 13)) * 0xc2b2ae35u;
        v = z ^ (z >> 16);
        // An all-zero state would yield zeros for ever; keeping each word nonzero rules that out.
        if (v == 0) v = 1;
    }
}

uint32_t Random::NextU32() {
    auto& s = St().s;
    uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns the minimum without advancing the stream.
    if (maxExclusive <= minInclusive) return minInclusive;
    uint32_t span = static_cast<uint32_t>(maxExclusive - minInclusive);
    // For Range(0, 6) a draw of 20 gives 20 % 6 = 2.
    return minInclusive + static_cast<int>(NextU32() % span);
}

float Random::value() { return static_cast<float>(NextU32() >> 8) / static_cast<float>(0xFFFFFF); }

// Since value() can be exactly 1, max itself can be returned, unlike in the integer version.
float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vec3 Random::insideUnitSphere() {
    // Points outside the ball are redrawn, so the number of draws used varies from call to call.
    for (;;) {
        Vec3 v{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (v.SqrMagnitude() <= 1.f) return v;
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 v{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (v.x * v.x + v.y * v.y <= 1.f) return v;
    }
}

}  // namespace rf
