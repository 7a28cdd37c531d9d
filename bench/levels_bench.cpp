// Move planning on a 10x10 board and the full check of the shipped pack.
#include <benchmark/benchmark.h>

#include "game/level/Grid.h"
#include "game/level/LevelPack.h"
#include "game/level/rules/MoveGraph.h"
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

// The shipped level with the most reachable states: the worst case for a hint.
const Board& LargestShippedLevel() {
    static const Board board = [] {
        LevelPack pack = LoadLevelPack(DefaultLevelsDir());
        Board best;
        int32_t most = -1;
        for (size_t i = 0; i < pack.Layouts.Datas.size(); ++i) {
            Board b = Board::Build(pack.Layouts.Datas[i], static_cast<int>(i));
            int32_t states = MoveGraph::Explore(b).Size();
            if (states > most) {
                most = states;
                best = b;
            }
        }
        return best;
    }();
    return board;
}

// The whole graph at once: what a hint pressed before the per-frame build has finished costs.
void BM_WholeGraphOnTheLargestLevel(benchmark::State& st) {
    const Board& board = LargestShippedLevel();
    TrainState start = SetupTrain(board).State;
    int32_t states = 0;
    for (auto _ : st) {
        MoveGraph g = MoveGraph::Explore(board);
        Hint h = g.HintFor(start);
        states = g.Size();
        benchmark::DoNotOptimize(h);
    }
    st.counters["states"] = states;
    st.counters["layout"] = board.LayoutIndex();
}
BENCHMARK(BM_WholeGraphOnTheLargestLevel)->Unit(benchmark::kMillisecond);

// A level builds its graph a slice a frame from its load on; this is one frame's slice.
void BM_GraphSliceOfOneFrameOnTheLargestLevel(benchmark::State& st) {
    const Board& board = LargestShippedLevel();
    MoveGraph g = MoveGraph::Begin(board);
    for (auto _ : st) {
        if (g.Continue(Grid::GraphStatesPerFrame(board))) {
            st.PauseTiming();
            g = MoveGraph::Begin(board);
            st.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GraphSliceOfOneFrameOnTheLargestLevel)->Unit(benchmark::kMillisecond);

// Later hints on the same level read the kept graph.
void BM_LaterHintOnTheLargestLevel(benchmark::State& st) {
    const Board& board = LargestShippedLevel();
    MoveGraph g = MoveGraph::Explore(board);
    TrainState start = SetupTrain(board).State;
    for (auto _ : st) benchmark::DoNotOptimize(g.HintFor(start));
}
BENCHMARK(BM_LaterHintOnTheLargestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
