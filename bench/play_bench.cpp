// Headless frames per second over real play: one game session, seeded, wins levels 1 to 50 in a
// row by swiping each level's stored solution (after tapping away a guide card), waiting out the
// success screen and tapping on.
// Every frame of the run counts, the waits included, as in `railfill play`.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "apps/railfill/GameDump.h"
#include "apps/railfill/GameSession.h"
#include "game/level/GamePlay.h"
#include "game/level/LevelPack.h"

namespace {

using namespace rf;
namespace fs = std::filesystem;

constexpr int kLevels = 50;

struct Shipped {
    LevelPack levels = LoadLevelPack(DefaultLevelsDir());
    LevelSolutions solutions = LoadSolutions(DefaultLevelsDir() + "/" + kSolutionsFile);
};

int CurrentLevel(GameSession& s) { return play::DumpGame(s.world()).value("currentLevel", 0); }

// From the win to the next level's start: the success screen and any reward popup or start view
// are tapped on as a player would, half a second apart (at most 60 s).
void MoveOn(GameSession& s, int won) {
    for (int i = 0; i < 120; ++i) {
        s.Seconds(0.5f);
        GamePlay* flow = GamePlay::Instance.Get();
        if (flow && flow->CurrentLevel() > won && flow->GameState == GameState::Gaming && flow->IsStageReady()) return;
        for (const char* button : {"BtnNext", "BtnCancel", "BtnNoThanks", "BtnClose", "BtnStart"})
            if (s.Tap(button)) break;
    }
}

void BM_WinLevels1To50(benchmark::State& st) {
    static const Shipped pack;
    fs::path dir = fs::temp_directory_path() / ("railfill_play_bench_" + std::to_string(::getpid()));
    int64_t frames = 0;
    for (auto _ : st) {
        st.PauseTiming();
        fs::remove_all(dir);
        fs::create_directories(dir);
        SessionOptions options;
        options.data = dir.string();
        options.seed = 1;
        std::ostringstream err;
        auto session = GameSession::Start(options, err);
        st.ResumeTiming();
        int start = Time::frameCount;
        session->Frames(2);
        session->Tap("BtnStart");
        session->Seconds(0.5f);
        for (int level = 1; level <= kLevels; ++level) {
            size_t layout = static_cast<size_t>(pack.levels.Table.LevelDatas[static_cast<size_t>(level - 1)].Index);
            if (session->Tap("GuideCard")) session->Frames(2);  // a new thing's card takes the first touch
            for (Direction d : pack.solutions[layout]) {
                session->Swipe(d);
                session->WaitForTrain();
            }
            MoveOn(*session, level);
        }
        frames += Time::frameCount - start;
        st.PauseTiming();
        int reached = CurrentLevel(*session);
        session.reset();
        fs::remove_all(dir);
        if (reached != kLevels + 1) {
            st.SkipWithError(("the run ended on level " + std::to_string(reached)).c_str());
            break;
        }
        st.ResumeTiming();
    }
    st.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    st.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WinLevels1To50)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
