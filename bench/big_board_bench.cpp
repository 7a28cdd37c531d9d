// Big boards with every cell open, in the real game: one frame (update, draw list, software
// drawing at 720 x 1280) while the train stands and while it moves. The largest side a layout may
// have (kMaxBoardSide) must stay under 16.7 ms, i.e. 60 frames per second; 48 and 64 show why the
// limit is not higher. A hard board of the largest side (cars all over it, so that the ways to
// play it are many) is measured too: its first 15 s of frames, while the hint's move graph is
// built, and a hint asked for at once; `peak_mb` is the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/railfill/GameSession.h"
#include "game/level/GamePlay.h"
#include "game/level/Grid.h"
#include "game/level/LevelPack.h"
#include "game/level/Snake.h"
#include "game/level/tools/Ascii.h"
#include "render/frame.h"
#include "render/sdl/offscreen.h"
#include "render/sdl/sdl_backend.h"

namespace {

using namespace rf;
namespace fs = std::filesystem;

struct BigBoard {
    fs::path dir = fs::temp_directory_path() / ("railfill_big_board_" + std::to_string(::getpid()));
    std::unique_ptr<GameSession> session;
    OffscreenTarget target{720, 1280};
    SdlBackend backend{target.Renderer(), target.Surface()};
    FrameBuilder builder;
    DrawList list;

    // Every cell open, or (hard) a car on every fifth cell of every other row.
    static std::vector<std::string> Layout(int side, bool hard) {
        std::vector<std::string> rows(static_cast<size_t>(side), std::string(static_cast<size_t>(side), '.'));
        if (hard)
            for (int r = 1; r < side; r += 2)
                for (int c = (r / 2) % 5; c < side; c += 5) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = 'c';
        return rows;
    }

    explicit BigBoard(int side, bool hard = false) {
        fs::remove_all(dir);
        LevelPack pack;
        pack.Layouts.Datas.push_back(LevelFromAscii(Layout(side, hard)));
        GameTable::LevelData record;
        record.LevelID = 1;
        record.Name = "1";
        pack.Table.LevelDatas.push_back(record);
        SaveLevelPack((dir / "pack").string(), pack);
        SessionOptions options;
        options.data = (dir / "data").string();
        options.levels = (dir / "pack").string();
        options.seed = 1;
        std::ostringstream err;
        session = GameSession::Start(options, err);
        session->Frames(2);
        session->Tap("BtnStart");
        session->Seconds(1);
    }
    ~BigBoard() {
        session.reset();
        fs::remove_all(dir);
    }
    void Frame() {
        session->Step();
        builder.Build(session->world(), 720, 1280, list);
        backend.Draw(list);
        benchmark::DoNotOptimize(target.PixelAt(360, 640));
    }
};

void BM_BigBoardStandingFrame(benchmark::State& state) {
    BigBoard b(static_cast<int>(state.range(0)));
    for (auto _ : state) b.Frame();
    state.counters["parts"] = GamePlay::Instance->Snake->Length();
}
BENCHMARK(BM_BigBoardStandingFrame)->Arg(kMaxBoardSide)->Arg(48)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_BigBoardMovingFrame(benchmark::State& state) {
    BigBoard b(static_cast<int>(state.range(0)));
    Snake& snake = *GamePlay::Instance->Snake;
    for (auto _ : state) {
        if (!snake.IsMoving) {
            state.PauseTiming();
            // Up the first column and back down it: every part moves on every frame.
            snake.MoveSnake(false, snake.HeadCoord.Row < 0 ? 1 : -1);
            state.ResumeTiming();
        }
        b.Frame();
    }
    state.counters["parts"] = snake.Length();
}
BENCHMARK(BM_BigBoardMovingFrame)->Arg(kMaxBoardSide)->Arg(48)->Arg(64)->Unit(benchmark::kMillisecond);

double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// 900 frames (15 s) from the level's start on the hard board: the graph is built meanwhile.
void BM_HardBoardFirstFifteenSeconds(benchmark::State& state) {
    BigBoard b(kMaxBoardSide, true);
    for (auto _ : state) b.Frame();
    const Grid& grid = *GamePlay::Instance->Grid;
    state.counters["graph_ready"] = grid.MovesReady();
    state.counters["peak_mb"] = PeakMegabytes();
}
BENCHMARK(BM_HardBoardFirstFifteenSeconds)->Iterations(900)->Unit(benchmark::kMillisecond);

// A hint on the hard board once the button takes presses (the graph has reached its budget):
// the graph being incomplete there, the hint comes from the search from the train.
void BM_HardBoardHint(benchmark::State& state) {
    BigBoard b(kMaxBoardSide, true);
    GamePlay& flow = *GamePlay::Instance;
    while (!flow.Grid->MovesReady()) b.Frame();
    Hint h;
    for (auto _ : state) {
        h = flow.Grid->HintFor(flow.Snake->State());
        benchmark::DoNotOptimize(h);
    }
    state.counters["graph_states"] = flow.Grid->Moves().Size();
    state.counters["complete"] = flow.Grid->Moves().Complete();
    state.counters["hint"] = h.Any();
    state.counters["peak_mb"] = PeakMegabytes();
}
BENCHMARK(BM_HardBoardHint)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
