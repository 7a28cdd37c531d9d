// Move planning on a 10x10 board and the full check of the shipped pack.
#include <benchmark/benchmark.h>

#include "game/level/LevelPack.h"
#include "game/level/rules/Train.h"
#include "game/level/tools/Ascii.h"
#include "game/level/tools/Validator.h"

using namespace rf;

namespace {

// A 10x10 board driven into a spiral so the path is long (about 90 cells plus the waiting line).
struct MidGame {
    Board board;
    TrainState state;
    MidGame() {
        std::vector<std::string> lines(10, std::string(10, '.'));
        lines[4][5] = '#';
        lines[6][3] = '=';
        board = Board::Build(LevelFromAscii(lines));
        state = SetupTrain(board).State;
        for (Direction d : {Direction::Top, Direction::Right, Direction::Bottom, Direction::Left, Direction::Top,
                            Direction::Right, Direction::Bottom, Direction::Left, Direction::Top})
            ApplySwipe(board, state, d);
    }
};

void BM_PlanMove10x10(benchmark::State& st) {
    MidGame g;
    int i = 0;
    for (auto _ : st) {
        MovePlan p = PlanMove(g.board, g.state, kAllDirections[i++ & 3]);
        benchmark::DoNotOptimize(p);
    }
    st.counters["path"] = static_cast<double>(g.state.Path.size());
}
BENCHMARK(BM_PlanMove10x10);

void BM_SwipeForwardAndBack10x10(benchmark::State& st) {
    MidGame g;
    for (auto _ : st) {
        TrainState s = g.state;
        ApplySwipe(g.board, s, Direction::Right);
        ApplySwipe(g.board, s, Direction::Left);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_SwipeForwardAndBack10x10);

void BM_CheckShippedPack(benchmark::State& st) {
    for (auto _ : st) {
        LevelPack pack = LoadLevelPack(DefaultLevelsDir());
        LevelSolutions sol = LoadSolutions(DefaultLevelsDir() + "/" + kSolutionsFile);
        PackReport r = ValidatePack(pack, &sol);
        if (!r.Ok()) st.SkipWithError("the shipped pack has problems");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_CheckShippedPack)->Unit(benchmark::kMillisecond);

}  // namespace
