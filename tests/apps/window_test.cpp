// The program without a window: its command line, the demo it plays where no display is,
// the arrow keys as swipes and the test-ad view, each through the real game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/railfill/platform/pointer_input.h"
#include "apps/railfill/window/demo.h"
#include "apps/railfill/window/window_app.h"
#include "content/look/ad_view.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_query.h"
#include "game/level/GamePlay.h"
#include "game/level/Snake.h"
#include "sdk/ads/AdSandbox.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// Returns an existing, empty folder. The process id keeps test programs running side by side apart
// and the name keeps this program's tests apart; removing first matters because an earlier run may
// have had the same id.
fs::path FreshFolder(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("railfill-window-test-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Bytes 1 to 3 of the eight read must spell PNG. A missing file, or one shorter than eight bytes,
// leaves the stream failed, so `in` is false and the answer is no.
bool IsPng(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    return in && std::string(sig + 1, 3) == "PNG";
}

TEST(RunGame, BadFlagsAreRefusedAndAScreenshotNeedsNoDisplay) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each message is searched for as a part of the error text, so a row may give just its
    // beginning. In 100x200y both sizes are large enough, which leaves the trailing letter as the
    // reason for refusal; 4294967296 is one more than 32 bits hold.
    const Case bad[] = {
        {{"--size", "10x10"}, "--size: WIDTHxHEIGHT in points, at least 90x160, not '10x10'"},
        {{"--size", "100x200y"}, "--size: WIDTHxHEIGHT"},
        {{"--bogus"}, "unknown flag '--bogus'"},
        {{"--screenshot"}, "--screenshot: 1 required FILE missing"},
        {{"--seed", "x"}, "--seed: a whole number from 0 to 4294967295, not 'x'"},
        {{"--seed", "4294967296"}, "--seed: a whole number from 0 to 4294967295"},
        {{"--device", "phone"}, "--device: android, ios or desktop, not 'phone'"},
        {{"--country", "USA"}, "--country: a two-letter country code, not 'USA'"},
    };
    for (const Case& c : bad) {
        std::ostringstream out, err;
        EXPECT_EQ(RunGame(c.args, out, err), 2) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
    fs::path dir = FreshFolder("shot");
    std::ostringstream out, err;
    // The data folder lies inside the fresh one, so the run starts without stored progress.
    ASSERT_EQ(RunGame(std::vector<std::string>{"--screenshot", (dir / "start.png").string(), "--data",
                                               (dir / "data").string()},
                      out, err),
              0)
        << err.str();
    EXPECT_TRUE(IsPng(dir / "start.png"));
}

TEST(Demo, WinsTheFirstLevelByItsSolutionShowingEveryMoveAndKeepsItsOwnData) {
    fs::path dir = FreshFolder("demo");
    DemoOptions options;
    // FreshFolder made the parent but not `shots`, so the demo has to create that folder itself.
    options.folder = (dir / "shots").string();
    options.levels = 2;
    std::ostringstream out, err;
    ASSERT_EQ(RunDemo(options, out, err), 0) << out.str() << err.str();
    const std::string text = out.str();
    // The first level's moves are spelled out in full, while for the second the text stops at the
    // bracket, so its solution may change without breaking this test.
    for (const char* expected : {"Level 1 (3 moves: up right down)", "move 3 of 3: down", "Level 2 (", "xvfb-run"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The board of the first level once won: head and cars fill it.
    EXPECT_NE(text.find("    oo\n    oH\n"), std::string::npos) << text;
    EXPECT_TRUE(IsPng(dir / "shots" / "level-1-won.png"));
    EXPECT_TRUE(IsPng(dir / "shots" / "level-2-won.png"));
    // Progress went to the demo's folder, not the player's.
    EXPECT_TRUE(fs::exists(dir / "shots" / "data" / "settings.sqlite3"));
}

TEST(ArrowKeys, AnArrowKeyIsASwipeOnTheTouchSurface) {
    SessionOptions options;
    options.data = FreshFolder("keys").string();
    std::ostringstream err;
    auto session = GameSession::Start(options, err);
    session->Seconds(1);
    ASSERT_TRUE(session->Tap("BtnStart"));
    session->Seconds(0.5f);
    Snake* snake = GamePlay::Instance->Snake.Get();
    // The starting point for the checks below: a negative row is still off the board, and zero or
    // more is on it.
    ASSERT_LT(snake->HeadCoord.Row, 0);  // waiting below the board

    ViewMapping view;
    view.gameWidth = Screen::width();
    view.gameHeight = Screen::height();
    PointerInput input;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RIGHT;  // nothing to the side of the waiting train: the head only turns
    EXPECT_TRUE(input.Handle(key, view));
    session->WaitForTrain();
    EXPECT_LT(snake->HeadCoord.Row, 0);
    // The same event is sent again with just its key changed. The wait before it lets the first
    // swipe finish, so the row read above is a settled one.
    key.key.keysym.sym = SDLK_UP;
    EXPECT_TRUE(input.Handle(key, view));
    session->WaitForTrain();
    EXPECT_GE(snake->HeadCoord.Row, 0);  // driven up into the board
    // A swipe made from a key must also end its press, or the surface would be left with a pointer
    // held down.
    EXPECT_FALSE(EventSystem::Current()->IsPointerDown(PointerInput::kKeyPointer));
}

TEST(AdOverlayView, AShownAdIsACardWithACloseButtonThatEndsIt) {
    World world;
    look::AdOverlayView view;
    AdSandbox::Reset();
    AdSandbox::SetAutoClose(false);
    AdSandbox::SetView(&view);
    bool closedEarly = false, closed = false;
    SandboxOverlay::Handlers handlers;
    // The handler writes to the test's locals by reference, so they have to outlive the overlay.
    handlers.closed = [&](bool early) {
        closed = true;
        closedEarly = early;
    };
    auto overlay = AdSandbox::ShowOverlay(SandboxNetwork::AdMob, SandboxAdKind::Rewarded, "unit-1", 3, handlers);
    // The overlay gets two frames before its button is looked up, and the click below gets two
    // more before its result is read.
    world.StepFrames(2);
    auto target = FindUITarget(world, look::AdOverlayView::kCloseName);
    ASSERT_TRUE(target && target->hitTarget);
    EventSystem::Current()->InjectPointerDown(target->screenCenter);
    EventSystem::Current()->InjectPointerUp(target->screenCenter);
    world.StepFrames(2);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(closedEarly);  // before its count-down ran out
    EXPECT_FALSE(world.Find(look::AdOverlayView::kOverlayName));
    AdSandbox::Reset();
}

}  // namespace
}  // namespace rf
