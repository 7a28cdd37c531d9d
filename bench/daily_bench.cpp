// Making the daily puzzle: the whole of one day's work, and the longest single slice of it (the
// piece a frame has to carry when the work is spread over frames). Monday is the lightest day,
// Sunday the heaviest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "game/daily/CalendarDay.h"
#include "game/level/tools/DailyPuzzle.h"

using namespace rf;

namespace {

int DayOfWeek(int weekday) { return *daily::ParseDateText("2027-01-04") + weekday; }

void BM_DailyWhole(benchmark::State& st) {
    const int day = DayOfWeek(static_cast<int>(st.range(0)));
    for (auto _ : st) benchmark::DoNotOptimize(MakeDailyPuzzle(day));
}
BENCHMARK(BM_DailyWhole)->Arg(0)->Arg(3)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);

// Reports the longest slice seen over a fortnight of that weekday as a counter, in ms.
void BM_DailyLongestSlice(benchmark::State& st) {
    double longest = 0;
    int slices = 0;
    for (auto _ : st) {
        for (int week = 0; week < 2; ++week) {
            DailyPuzzleMaker maker(DayOfWeek(static_cast<int>(st.range(0))) + 7 * week);
            bool done = false;
            while (!done) {
                auto t0 = std::chrono::steady_clock::now();
                done = maker.Step();
                std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - t0;
                longest = std::max(longest, ms.count());
                ++slices;
            }
        }
    }
    st.counters["longest_ms"] = longest;
    st.counters["slices"] = benchmark::Counter(slices, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DailyLongestSlice)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
