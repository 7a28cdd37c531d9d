// Level play's hot paths on a 10 x 10 board with the content's real templates:
//   BM_MotionFrame: one frame of train motion for a 100-part train (goal: under 20 us);
//   BM_LoadLevel:   building a 10 x 10 level's grid and train, the old objects destroyed
//                   (goal: under 1 ms).
#include <benchmark/benchmark.h>

#include "bench/bench_level.h"
#include "game/core/Game.h"

namespace {

using namespace rf;

// Every cell open: the train has one part per cell, 100 in all.
struct Level : bench::BenchLevel {
    Level() : BenchLevel(bench::OpenBoard(10)) {}
};

void BM_MotionFrame(benchmark::State& state) {
    Level l;
    l.Load();
    l.world.Step(1 / 60.f);
    l.snake->MoveSpeed = 1;
    for (auto _ : state) {
        if (!l.snake->IsMoving) {
            state.PauseTiming();
            // Up the first column, then back down it: ten cells each way, every part moving.
            l.snake->MoveSnake(false, l.snake->HeadCoord.Row < 0 ? 1 : -1);
            state.ResumeTiming();
        }
        l.snake->MotionStep(1 / 60.f);
    }
    state.counters["parts"] = l.snake->Length();
}
BENCHMARK(BM_MotionFrame)->Unit(benchmark::kMicrosecond);

void BM_LoadLevel(benchmark::State& state) {
    Level l;
    for (auto _ : state) {
        l.Load();
        l.world.Step(1 / 60.f);  // the previous level's objects go at the end of the frame
    }
    state.counters["parts"] = l.snake->Length();
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
