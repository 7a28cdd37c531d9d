// The waits between two boards, in frames of the headless runner (60 a second): from the swipe
// that wins level 1 to a NEXT button that takes a press, and from that press to the first swipe
// the board of level 2 accepts (a swipe tried every frame it could start). No ad shows on these
// levels. Goals: NEXT within 60 frames (1 s), the next board within 30 frames (0.5 s).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "apps/railfill/GameSession.h"
#include "engine/ui/ui_query.h"
#include "game/level/GamePlay.h"
#include "game/level/LevelPack.h"
#include "game/level/Snake.h"

namespace {

using namespace rf;
namespace fs = std::filesystem;

struct Shipped {
    LevelPack levels = LoadLevelPack(DefaultLevelsDir());
    LevelSolutions solutions = LoadSolutions(DefaultLevelsDir() + "/" + kSolutionsFile);
    const std::vector<Direction>& Solution(int level) const {
        return solutions[static_cast<size_t>(SelectLevel(levels.Table, levels.Layouts, level).LayoutIndex)];
    }
};

bool Pressable(GameSession& s, const char* name) {
    auto t = FindUITarget(s.world(), name);
    return t && t->visible && t->interactable && t->hitTarget;
}

struct Waits {
    int toNext = -1, toBoard = -1;
};

Waits Measure(const Shipped& pack, const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    SessionOptions options;
    options.data = dir.string();
    options.seed = 1;
    std::ostringstream err;
    auto s = GameSession::Start(options, err);
    s->Frames(2);
    s->Tap("BtnStart");
    s->Seconds(0.5f);
    const auto& moves = pack.Solution(1);
    for (size_t i = 0; i + 1 < moves.size(); ++i) {
        s->Swipe(moves[i]);
        s->WaitForTrain();
    }
    Waits w;
    int start = Time::frameCount;
    s->Swipe(moves.back());
    for (int i = 0; i < 60 * 20 && !Pressable(*s, "BtnNext"); ++i) s->Step();
    if (!Pressable(*s, "BtnNext")) return w;
    w.toNext = Time::frameCount - start;

    start = Time::frameCount;
    s->Tap("BtnNext");
    const Direction first = pack.Solution(2).front();
    for (int i = 0; i < 60 * 20; ++i) {
        GamePlay* flow = GamePlay::Instance.Get();
        if (flow && flow->CurrentLevel() == 2 && flow->GameState == GameState::Gaming && flow->Snake) {
            int swipeStart = Time::frameCount;
            s->Swipe(first);
            if (flow->Snake->IsMoving) {
                w.toBoard = swipeStart - start;
                break;
            }
        } else {
            s->Step();
        }
    }
    return w;
}

void BM_WaitsBetweenBoards(benchmark::State& st) {
    static const Shipped pack;
    fs::path dir = fs::temp_directory_path() / ("railfill_waits_bench_" + std::to_string(::getpid()));
    Waits w;
    for (auto _ : st) {
        w = Measure(pack, dir);
        if (w.toNext < 0 || w.toBoard < 0) {
            st.SkipWithError("NEXT or the next board never came");
            break;
        }
    }
    fs::remove_all(dir);
    st.counters["win_to_next_frames"] = w.toNext;
    st.counters["next_to_board_frames"] = w.toBoard;
}
BENCHMARK(BM_WaitsBetweenBoards)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
