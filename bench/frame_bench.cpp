// One frame of a busy scene: 1,000 components, each running a routine that
// awaits the next frame in a loop and a looping tween on its transform. The
// parts on their own show where the time goes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"
#include "engine/tween/tweens.h"

using namespace rf;

namespace {
struct Ticking : Component {
    bool routine, tween;
    int frames = 0;
    Ticking(bool r, bool t) : routine(r), tween(t) {}
    Routine Count() {
        for (;;) {
            ++frames;
            co_await NextFrame{};
        }
    }
    void Start() override {
        if (routine) StartRoutine(Count());
        if (tween) DOLocalMoveY(transform(), 1, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    }
};

void StepScene(benchmark::State& state, bool routine, bool tween) {
    World w;
    const int count = 1000;
    for (int i = 0; i < count; ++i)
        w.CreateObject("o" + std::to_string(i))->AddComponent<Ticking>(routine, tween);
    w.StepFrames(2);  // started: routines and tweens running
    for (auto _ : state) w.Step(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_WorldStep_RoutinesAndTweens(benchmark::State& s) {
    StepScene(s, true, true);
}
void BM_WorldStep_RoutinesOnly(benchmark::State& s) {
    StepScene(s, true, false);
}
void BM_WorldStep_TweensOnly(benchmark::State& s) {
    StepScene(s, false, true);
}
void BM_WorldStep_ComponentsOnly(benchmark::State& s) {
    StepScene(s, false, false);
}
BENCHMARK(BM_WorldStep_RoutinesAndTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldStep_RoutinesOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldStep_TweensOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldStep_ComponentsOnly)->Unit(benchmark::kMicrosecond);
}  // namespace
