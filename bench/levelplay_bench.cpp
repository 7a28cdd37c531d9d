// Level play's hot paths on a 10 x 10 board with the content's real templates:
//   BM_MotionFrame: one frame of train motion for a 100-part train (goal: under 20 us);
//   BM_LoadLevel:   building a 10 x 10 level's grid and train, the old objects destroyed
//                   (goal: under 0.3 ms), with the allocations it makes from the heap and
//                   from the engine's pool (engine/pool.h) per load.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "bench/bench_level.h"
#include "engine/pool.h"
#include "game/core/Game.h"

namespace {
long g_allocations = 0;  // this program runs one thread

void* Allocate(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) {
    return Allocate(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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
    long heap = g_allocations;
    uint64_t pooled = pool::Allocations();
    for (auto _ : state) {
        l.Load();
        l.world.Step(1 / 60.f);  // the previous level's objects go at the end of the frame
    }
    state.counters["parts"] = l.snake->Length();
    auto perLoad = [](double n) { return benchmark::Counter(n, benchmark::Counter::kAvgIterations); };
    state.counters["heap"] = perLoad(static_cast<double>(g_allocations - heap));
    
    state.counters["pooled"] = perLoad(static_cast<double>(pool::Allocations() - pooled));
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
