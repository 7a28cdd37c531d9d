// Big boards with every cell open, in the real game: one frame (update, draw list, software
// drawing at 720 x 1280) while the train stands and while it moves. The largest side a layout may
// have (kMaxBoardSide) must stay under 16.7 ms, i.e. 60 frames per second; 48 and 64 show why the
// limit is not higher.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "apps/railfill/GameSession.h"
#include "game/level/GamePlay.h"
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

    explicit BigBoard(int side) {
        fs::remove_all(dir);
        LevelPack pack;
        pack.Layouts.Datas.push_back(LevelFromAscii(std::vector<std::string>(static_cast<size_t>(side), std::string(static_cast<size_t>(side), '.'))));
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

}  // namespace
