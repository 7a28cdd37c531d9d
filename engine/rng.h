#pragma once
// The one random number generator: a small value (SplitMix64) that whoever draws holds or is
// handed. Every operation is integer arithmetic or an exact conversion, so a seed gives the
// same draws with every compiler and standard library (GCC, clang/libc++, the wasm build);
// nothing here uses the standard distributions, whose results are left to each library.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace rf {

class Rng {
public:
    constexpr explicit Rng(uint64_t seed = 0) : m_state(seed) {}
    // A generator seeded from the operating system's entropy (random_device), for runs
    // without a fixed seed.
    static Rng FromEntropy();
    static uint64_t EntropySeed();

    constexpr uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    constexpr uint32_t NextU32() { return static_cast<uint32_t>(Next() >> 32); }

    // In [0, n), 0 when n <= 0: the high 32 bits scaled by n (one draw, no division).
    constexpr int Below(int n) {
        return n <= 0 ? 0 : static_cast<int>((static_cast<uint64_t>(NextU32()) * static_cast<uint64_t>(n)) >> 32);
    }
    // In [minInclusive, maxExclusive), every value equally likely (draws again past the last
    // whole multiple of the span); minInclusive when the range is empty.
    int64_t Between(int64_t minInclusive, int64_t maxExclusive);
    // In [0, 1) with 53 bits: an exact double.
    constexpr double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
    // In [0, 1], both ends included, with 24 bits: an exact float.
    constexpr float Fraction() { return static_cast<float>(NextU32() >> 8) / 16777215.f; }
    // Fisher-Yates, from the back.
    template <typename T>
    void Shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(Below(static_cast<int>(i)))]);
    }

    constexpr uint64_t State() const { return m_state; }
    friend constexpr bool operator==(const Rng& a, const Rng& b) { return a.m_state == b.m_state; }

private:
    uint64_t m_state;
};

}  // namespace rf
