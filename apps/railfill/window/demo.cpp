/*
 * Plays levels without a player by sending stored moves to a game session as swipes. RunDemo
 * settles the folder and the solutions first, then starts the session and, for each level, swipes
 * the moves, waits for the result, takes a screenshot and taps on to the next. Waits for popups
 * and level changes step the session until a condition holds or a step limit is reached, so a
 * level that gets stuck there ends the demo instead of hanging it. Progress is read from the
 * shared GamePlay instance and the UI snapshot.
 */
#include "apps/railfill/window/demo.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "game/level/GamePlay.h"
#include "game/level/Grid.h"
#include "game/level/LevelPack.h"
#include "game/level/Snake.h"
#include "game/level/tools/Ascii.h"
#include "game/ui/UIManager.h"

namespace rf {

namespace {

namespace fs = std::filesystem;

// Returns the folder's path, or an empty string with the reason in `problem`; RunDemo takes the
// empty string as failure.
std::string MakeFolder(const std::string& wanted, std::string& problem) {
    std::error_code ec;
    fs::path dir = wanted;
    if (dir.empty()) {
        std::string pattern = (fs::temp_directory_path(ec) / "railfill-demo-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in the buffer itself, so `pattern` must be
        // modifiable and holds the real path afterwards.
        if (!mkdtemp(pattern.data())) {
            problem = "cannot make a folder under " + fs::temp_directory_path(ec).string();
            return {};
        }
        return pattern;
    }
    fs::create_directories(dir, ec);
    // The outcome decides, not `ec`, so a folder that already exists is accepted.
    if (!fs::is_directory(dir)) {
        problem = "cannot make the folder " + dir.string() + (ec ? " (" + ec.message() + ")" : "");
        return {};
    }
    return dir.string();
}

void Indented(std::ostream& out, const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) out << "    " << line << "\n";
}

void ShowBoard(std::ostream& out) {
    GamePlay* flow = GamePlay::Instance.Get();
    if (!flow || !flow->Grid || !flow->Snake) return;
    Indented(out, DrawBoard(flow->Grid->GetBoard(), &flow->Snake->State()));
}

bool PopupOpen(const std::string& name) {
    for (const std::string& p : SnapshotUIState().popups)
        if (p == name) return true;
    return false;
}

// Steps until `done` holds, at most `seconds`; true when it held.
template <class Pred>
bool StepUntil(GameSession& s, float seconds, Pred done) {
    // A second counts as 60 steps, so a limit of 12 allows 720. The condition is tested before
    // each step and once more after the last, so one that comes true on the final step still
    // counts.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (done()) return true;
        s.Step();
    }
    return done();
}

}  // namespace

int RunDemo(const DemoOptions& options, std::ostream& out, std::ostream& err) {
    std::string problem;
    std::string folder = MakeFolder(options.folder, problem);
    if (folder.empty()) {
        err << "railfill: the demo cannot keep its screenshots: " << problem << "\n";
        return 1;
    }
    SessionOptions so = options.session;
    so.hostClock = false;
    // A shown ad would otherwise wait for its close button, and no player is here to press it.
    so.autoCloseAds = true;
    if (so.data.empty()) so.data = (fs::path(folder) / "data").string();

    std::string packDir = so.levels.empty() ? DefaultLevelsDir() : so.levels;
    LevelSolutions solutions;
    try {
        // Loading comes before the session starts, so a pack without solutions ends the demo
        // before any game is set up.
        solutions = LoadSolutions((fs::path(packDir) / kSolutionsFile).string());
    } catch (const std::exception& e) {
        err << "railfill: the demo needs the stored solutions: " << e.what() << "\n";
        return 1;
    }

    out << "railfill: playing a short demo instead: the first " << options.levels
        << " levels, won by their stored solutions through the real game.\n"
        << "Screenshots go to " << folder << "\n\n";

    std::unique_ptr<GameSession> session = GameSession::Start(so, err);
    GameSession& s = *session;
    s.Seconds(0.5f);
    // The first level of a run waits behind the start button.
    if (s.Tap("BtnStart")) s.Seconds(0.5f);

    int won = 0;
    for (int n = 1; n <= options.levels; ++n) {
        GamePlay* flow = GamePlay::Instance.Get();
        if (!flow || !flow->IsStageReady()) {
            err << "railfill: the level did not load" << (flow ? ": " + flow->LoadError() : std::string())
                << "\n";
            break;
        }
        const int level = flow->CurrentLevel();
        const int layout = flow->LevelConfigData.Index;
        // Solutions are stored by layout index, not by level number, so it is the layout that must
        // lie within the list.
        if (layout < 0 || layout >= static_cast<int>(solutions.size())) {
            err << "railfill: layout " << layout << " of level " << level << " has no stored solution\n";
            break;
        }
        const std::vector<Direction>& moves = solutions[static_cast<size_t>(layout)];
        // A level that brings something new explains it on a card first; the demo reads it briefly.
        s.Frames(2);
        if (s.Tap("GuideCard")) s.Seconds(0.3f);
        out << "Level " << level << " (" << moves.size() << " moves: " << MovesToText(moves) << ")\n";
        ShowBoard(out);
        for (size_t i = 0; i < moves.size(); ++i) {
            s.Swipe(moves[i]);
            // The board is drawn and the next swipe sent only after this wait returns.
            s.WaitForTrain();
            out << "  move " << i + 1 << " of " << moves.size() << ": " << MoveName(moves[i]) << "\n";
            ShowBoard(out);
        }
        // The celebration runs, then the success popup (or the train-look reward) opens.
        bool result = StepUntil(s, 12, [&] { return PopupOpen("SuccScreen") || PopupOpen("SkinReward"); });
        // A popup that did not appear in time is tolerated if the game has reached its result
        // state; anything else ends the demo.
        if (!result && flow->GameState != GameState::Result) {
            err << "railfill: level " << level << " was not won by its stored solution\n";
            break;
        }
        s.Seconds(1.0f);  // the popup's count-up and coins settle
        std::string shot = (fs::path(folder) / ("level-" + std::to_string(level) + "-won.png")).string();
        std::string error;
        // A failed screenshot is reported, but the level still counts as won.
        if (s.Screenshot(shot, &error))
            out << "  won; screenshot " << shot << "\n\n";
        else
            out << "  won; no screenshot (" << error << ")\n\n";
        ++won;
        if (n == options.levels) break;

        // On to the next level as a player would: the reward's decline, then next.
        if (PopupOpen("SkinReward")) {
            // The condition does the tapping itself: it is tried once per step until the button
            // can be tapped, and StepUntil then stops at once.
            StepUntil(s, 3, [&] { return s.Tap("BtnCancel"); });
            StepUntil(s, 5, [&] { return PopupOpen("SuccScreen"); });
        }
        // When the button cannot be tapped, the next level is requested directly.
        if (!s.Tap("BtnNext")) flow->NextLevel();
        StepUntil(s, 12, [&] {
            GamePlay* f = GamePlay::Instance.Get();
            // The number must have changed as well, or the level just won could pass for the new
            // one.
            return f && f->GameState == GameState::Gaming && f->IsStageReady() && f->CurrentLevel() != level;
        });
        s.Seconds(0.3f);
    }

    out << "railfill: the demo won " << won << " of " << options.levels << " levels; screenshots are in "
        << folder << "\n"
        << "To play in a window, run railfill in a desktop session (X11 or Wayland), for example "
           "./scripts/play.sh;\n"
        << "on a machine without one, a virtual display works: xvfb-run -s '-screen 0 1280x1024x24' "
           "railfill\n";
    // Each early break leaves `won` short of the levels asked for, which turns into exit status 1.
    return won == options.levels ? 0 : 1;
}

}  // namespace rf
