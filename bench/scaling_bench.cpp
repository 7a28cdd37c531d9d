// How the game's costs grow with the board: open square boards of 4, 10, 16, 32 and 64 cells a
// side, with the content's real grid and train templates. A level file may be at most 32 a side;
// the 64 board is built by the same grid and rule code with that limit raised, to show where the
// costs go past it. For each size: an idle frame (train standing), a frame while the train runs,
// one rendered frame at 720 x 1280 off-screen, loading the level (the old objects destroyed),
// planning one move and solving the board.
#include <benchmark/benchmark.h>

#include "bench/bench_level.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/scene3d/scene3d.h"
#include "game/level/Engine.h"
#include "game/level/Grid.h"
#include "game/level/Snake.h"
#include "game/level/rules/Train.h"
#include "game/level/tools/Ascii.h"
#include "game/level/tools/Solver.h"
#include "render/frame.h"
#include "render/sdl/offscreen.h"
#include "render/sdl/sdl_backend.h"

namespace {

using namespace rf;

using bench::OpenBoard;

constexpr int kLargestSide = 64;

Board OpenRules(int side) { return Board::Build(OpenBoard(side), -1, kLargestSide); }

struct Level : bench::BenchLevel {
    explicit Level(int side) : BenchLevel(OpenBoard(side)) {
        Device::Reset();
        grid->MaxSide = kLargestSide;
        // A camera far enough back to see the whole board.
        SceneObject* cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        float back = 1.6f * static_cast<float>(side) + 4;
        cam->transform().localPosition = {side * 0.5f, -0.55f * back, -back};
        cam->transform().localRotation = Quat::LookRotation(Vec3{0, 0.55f * back, back});
        cam->AddComponent<Camera>()->fieldOfView = 45;
    }
    // Keeps the train running: up the first column, then back down it.
    void KeepMoving() {
        if (!snake->IsMoving) snake->MoveSnake(false, snake->HeadCoord.Row < 0 ? 1 : -1);
    }
};

void BM_IdleFrame(benchmark::State& st) {
    Level l(static_cast<int>(st.range(0)));
    l.Load();
    l.world.StepFrames(2);
    for (auto _ : st) l.world.Step(1 / 60.f);
}

void BM_PlayingFrame(benchmark::State& st) {
    Level l(static_cast<int>(st.range(0)));
    l.Load();
    l.world.StepFrames(2);
    l.snake->MoveSpeed = 1;
    for (auto _ : st) {
        l.KeepMoving();
        l.world.Step(1 / 60.f);
    }
}

void BM_RenderFrame(benchmark::State& st) {
    Level l(static_cast<int>(st.range(0)));
    l.Load();
    l.world.StepFrames(2);
    OffscreenTarget target(720, 1280);
    SdlBackend backend(target.Renderer(), target.Surface());
    FrameBuilder builder;
    DrawList list;
    for (auto _ : st) {
        builder.Build(l.world, 720, 1280, list);
        backend.Draw(list);
        benchmark::DoNotOptimize(target.PixelAt(360, 640));
    }
}

void BM_Load(benchmark::State& st) {
    Level l(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        l.Load();
        l.world.Step(1 / 60.f);  // the previous level's objects go at the end of the frame
    }
}

void BM_Plan(benchmark::State& st) {
    Board board = OpenRules(static_cast<int>(st.range(0)));
    TrainState state = SetupTrain(board).State;
    ApplySwipe(board, state, Direction::Top);
    ApplySwipe(board, state, Direction::Right);
    int i = 0;
    for (auto _ : st) {
        MovePlan p = PlanMove(board, state, kAllDirections[i++ & 3]);
        benchmark::DoNotOptimize(p);
    }
}

void BM_Solve(benchmark::State& st) {
    Board board = OpenRules(static_cast<int>(st.range(0)));
    SolveResult r;
    for (auto _ : st) {
        r = Solve(board);
        benchmark::DoNotOptimize(r);
    }
    st.counters["states"] = static_cast<double>(r.Stats.States);
    st.counters["solved"] = r.Status == SolveStatus::Solved ? 1 : 0;
}

#define RF_SIZES Arg(4)->Arg(10)->Arg(16)->Arg(32)->Arg(kLargestSide)
BENCHMARK(BM_IdleFrame)->RF_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayingFrame)->RF_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFrame)->RF_SIZES->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->RF_SIZES->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plan)->RF_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Solve)->RF_SIZES->Unit(benchmark::kMillisecond);

}  // namespace
