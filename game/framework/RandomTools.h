#pragma once
// Random picks from lists and arrays. They share one generator (an Rng), created
// on first use and seeded from the system's entropy. Picks need a
// non-empty list; an empty one is a caller error and throws std::out_of_range.
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace rf {

class RandomTools {
public:
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int64_t Range(int64_t minInclusive, int64_t maxExclusive);
    static int PickRandomIndex(int count) { return static_cast<int>(Range(0, count)); }

    template <class T>
    static const T& PickRandomOne(const std::vector<T>& list) {
        return list.at(static_cast<size_t>(Range(0, static_cast<int64_t>(NonEmpty(list.size())))));
    }
    template <class T>
    static T& PickRandomOne(std::vector<T>& list) {
        return list.at(static_cast<size_t>(Range(0, static_cast<int64_t>(NonEmpty(list.size())))));
    }
    template <class T, size_t N>
    static const T& PickRandomOne(const std::array<T, N>& array) {
        return array.at(static_cast<size_t>(Range(0, static_cast<int64_t>(NonEmpty(N)))));
    }
    template <class T, size_t N>
    static const T& PickRandomOne(const T (&array)[N]) {
        return array[Range(0, static_cast<int64_t>(N))];
    }

    // By weight: r in [1, sum]; the first index whose weight reaches r (what
    // is left of it) wins, index 0 when none does. An index past the list's
    // end falls on its last element.
    template <class T>
    static const T& PickRandomOne(const std::vector<T>& list, const std::vector<int>& weights) {
        NonEmpty(list.size());
        size_t index = WeightedIndex(weights);
        return list[std::min(index, list.size() - 1)];
    }

    // Distinct elements drawn without replacement: num_values of them when
    // fewer than the count, otherwise one less than the count.
    template <class T>
    static std::vector<T> PickRandom(const std::vector<T>& values, int num_values) {
        const int64_t n = static_cast<int64_t>(values.size());
        const int64_t k = num_values < n ? num_values : n - 1;
        std::vector<size_t> idx(values.size());
        for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
        std::vector<T> out;
        for (int64_t i = 0; i < k; ++i) {
            int64_t j = Range(i, n);
            std::swap(idx[static_cast<size_t>(i)], idx[static_cast<size_t>(j)]);
            out.push_back(values[idx[static_cast<size_t>(i)]]);
        }
        return out;
    }
    template <class T, size_t N>
    static std::vector<T> PickRandom(const std::array<T, N>& values, int num_values) {
        return PickRandom(std::vector<T>(values.begin(), values.end()), num_values);
    }

    // Seeds the shared generator (tests and reproducible runs).
    static void InitState(int seed);
    // Drops the generator; the next pick seeds a new one from entropy.
    static void ResetGenerator();
    static bool HasGenerator();

private:
    static size_t NonEmpty(size_t count) {
        if (count == 0) throw std::out_of_range("RandomTools: pick from an empty collection");
        return count;
    }
    static size_t WeightedIndex(const std::vector<int>& weights);
};

}  // namespace rf
