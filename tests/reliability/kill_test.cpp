// The real game, winning levels and collecting coins, killed with SIGKILL at
// random moments. After each kill the settings file must pass SQLite's own
// integrity check, hold every value the game had acknowledged (the dumps it
// wrote before the kill show them), and the next start must play on from it.
//
// RAILFILL_KILL_TRIALS=N runs N trials instead of 50; RAILFILL_KILL_SEED=S
// repeats the kill moments of an earlier run (the seed is printed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>

#include "engine/json.h"
#include "engine/settings/data_folder.h"
#include "game/level/Direction.h"
#include "game/level/LevelPack.h"
#include "game/player/Progress.h"
#include "game/ui/LevelGuide.h"
#include "tests/reliability/GameProcess.h"
#include "tests/reliability/StoreFixture.h"

using namespace rf;
using namespace rf::reliability;

namespace {

constexpr int kLevels = 4;  // the fifth win would open the train-look reward instead of the next level
const char* const kProgress[] = {"LevelNum", "Coins", "Points"};

size_t CountOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// Wins levels 1 to kLevels through the success popup, dumping after each win
// and after each payout: every dump shows values the game has already stored.
std::string PlayScript(const fs::path& acks) {
    std::string levels = DefaultLevelsDir();
    LevelPack pack = LoadLevelPack(levels);
    LevelSolutions solutions = LoadSolutions(levels + "/" + kSolutionsFile);
    std::string script = "frames 2; tap BtnStart; wait 0.5; ";
    for (int level = 1; level <= kLevels; ++level) {
        LevelSelection sel = SelectLevel(pack.Table, pack.Layouts, level);
        for (Direction d : solutions.at(static_cast<size_t>(sel.LayoutIndex)))
            script += std::string("swipe ") + MoveName(d) + "; wait 1.6; ";
        std::string n = std::to_string(level);
        script += "wait 10; dump " + (acks / ("won-" + n + ".json")).string() +
                  "; tap BtnNext; wait 4; dump " + (acks / ("paid-" + n + ".json")).string() + "; ";
    }
    return script;
}

struct Acknowledged {
    std::map<std::string, int> values;  // the highest of each progress value any whole dump showed
    int dumps = 0;
};

// Dumps cut short by the kill do not parse and acknowledge nothing.
Acknowledged ReadAcknowledged(const fs::path& acks) {
    Acknowledged a;
    for (const auto& e : fs::directory_iterator(acks)) {
        Json d;
        try {
            d = ParseJson(ReadText(e.path()), e.path().string());
        } catch (const std::exception&) {
            continue;
        }
        if (!d.contains("settings")) continue;
        ++a.dumps;
        for (const char* key : kProgress)
            if (d["settings"].contains(key))
                a.values[key] = std::max(a.values[key], d["settings"][key].get<int>());
    }
    return a;
}

// A profile that has seen every guide card, so that no card takes a swipe of the solutions.
void SeenEveryGuide(const fs::path& data) {
    fs::create_directories(data);
    auto store = SqliteSettingsStore::Open(DataFolder::SettingsPath(data.string()));
    ASSERT_TRUE(store);
    for (int kind = 1; kind < kGuideKindCount; ++kind)
        store->SetInt(LevelGuide::SeenKey(static_cast<GuideKind>(kind)), 1);
}

std::optional<int> StoredInt(const std::string& path, const std::string& key) {
    auto rows = Query(path, "select value from settings where key = '" + key + "' and type = 'int'");
    if (rows.size() != 1 || rows[0].rfind("error", 0) == 0) return std::nullopt;
    return std::stoi(rows[0]);
}

// The coins levels 1 to `wins` earn through the plain reward of the success popup.
int CoinsForWins(int wins) {
    int coins = 0;
    for (int level = 1; level <= wins; ++level) coins += Progress::LevelCoins(level);
    return coins;
}

// Every stored win comes with its reward, in the balance or still pending: never lost, never twice.
void ExpectRewardsKept(const std::string& path) {
    int wins = StoredInt(path, "LevelNum").value_or(1) - 1;
    EXPECT_EQ(StoredInt(path, "Coins").value_or(0) + StoredInt(path, "PendingRewardCoins").value_or(0),
              CoinsForWins(wins))
        << "after " << wins << " wins";
}

}  // namespace

TEST(KillTest, NoAcknowledgedProgressIsLostAndPlayResumes) {
    const int trials = EnvInt("RAILFILL_KILL_TRIALS", 50);
    const unsigned seed =
        static_cast<unsigned>(EnvInt("RAILFILL_KILL_SEED", static_cast<int>(std::random_device{}())));
    std::cout << "kill trials: " << trials << ", seed " << seed << "\n";
    std::mt19937 random(seed);
    TempDir work;

    // A run left alone wins every level.
    fs::create_directories(work.path / "whole" / "acks");
    SeenEveryGuide(work.path / "whole" / "data");
    GameProcess whole({work.path / "whole" / "data", PlayScript(work.path / "whole" / "acks"),
                       work.path / "whole" / "run"});
    ASSERT_EQ(whole.Wait(), 0) << whole.Err();
    ASSERT_EQ(StoredInt(DataFolder::SettingsPath((work.path / "whole" / "data").string()), "LevelNum"),
              kLevels + 1);
    // Kills are drawn up to the quickest whole run seen, which shrinks when a game ends before its kill.
    double span = whole.Seconds();

    int killedWhilePlaying = 0, acknowledged = 0;
    for (int t = 0; t < trials; ++t) {
        fs::path trial = work.path / ("trial-" + std::to_string(t));
        fs::path data = trial / "data", acks = trial / "acks";
        fs::create_directories(acks);
        SeenEveryGuide(data);
        std::string path = DataFolder::SettingsPath(data.string());
        double at = std::uniform_real_distribution<double>(0.0, span)(random);
        SCOPED_TRACE("trial " + std::to_string(t) + ", killed after " + std::to_string(at) + " s");
        {
            GameProcess game({data, PlayScript(acks), trial / "run"});
            std::this_thread::sleep_for(std::chrono::duration<double>(at));
            if (game.Kill())
                ++killedWhilePlaying;
            else
                span = std::min(span, at);
        }
        Acknowledged ack = ReadAcknowledged(acks);
        acknowledged += ack.dumps;
        EXPECT_EQ(Query(path, "pragma integrity_check"), (std::vector<std::string>{"ok"}));
        ExpectRewardsKept(path);
        for (const auto& [key, value] : ack.values) {
            auto stored = StoredInt(path, key);
            ASSERT_TRUE(stored) << key;
            EXPECT_GE(*stored, value) << key << " went back";
        }

        // The next start takes the file up as it is and plays on from it.
        GameProcess next({data, "frames 2; dump " + (trial / "resumed.json").string(), trial / "resume"});
        ASSERT_EQ(next.Wait(), 0) << next.Err();
        EXPECT_EQ(next.Err().find("settings: " + path), std::string::npos)
            << "a problem with the file: " << next.Err();
        Json resumed = ParseJson(ReadText(trial / "resumed.json"), "resumed.json");
        EXPECT_EQ(resumed["currentLevel"], StoredInt(path, "LevelNum").value_or(1));
        // A reward left pending is credited at start, once.
        EXPECT_EQ(resumed["settings"]["Coins"], CoinsForWins(resumed["currentLevel"].get<int>() - 1));
        EXPECT_EQ(StoredInt(path, "PendingRewardCoins").value_or(0), 0);
        for (const auto& [key, value] : ack.values)
            EXPECT_GE(resumed["settings"][key].get<int>(), value) << key;
        for (const auto& e : fs::directory_iterator(data))
            EXPECT_EQ(e.path().filename().string().find(".corrupt"), std::string::npos)
                << "a file was moved aside";
        fs::remove_all(trial);
    }
    std::cout << "killed while playing: " << killedWhilePlaying << " of " << trials
              << ", acknowledged dumps checked: " << acknowledged << "\n";
    EXPECT_GT(killedWhilePlaying, trials / 2) << "the kills should mostly land while the game plays";
}

// The game closed on the success popup, or at any frame of the coin flight after NEXT: the
// reward the popup showed is the player's at the next start, paid once.
TEST(KillTest, ClosingOnTheSuccessPopupKeepsItsReward) {
    TempDir work;
    std::string levels = DefaultLevelsDir();
    LevelPack pack = LoadLevelPack(levels);
    LevelSolutions solutions = LoadSolutions(levels + "/" + kSolutionsFile);
    std::string win = "frames 2; tap BtnStart; wait 0.5; ";
    for (Direction d : solutions.at(static_cast<size_t>(SelectLevel(pack.Table, pack.Layouts, 1).LayoutIndex)))
        win += std::string("swipe ") + MoveName(d) + "; wait 1.6; ";
    std::vector<std::string> ends = {"wait 10", "wait 10; tap BtnNext"};
    for (int frames = 1; frames <= 120; frames += 7) ends.push_back("wait 10; tap BtnNext; frames " + std::to_string(frames));
    int n = 0;
    for (const std::string& end : ends) {
        SCOPED_TRACE(end);
        fs::path data = work.path / ("data-" + std::to_string(n++));
        SeenEveryGuide(data);
        std::string path = DataFolder::SettingsPath(data.string());
        GameProcess game({data, win + end, data.string() + "-run"});
        ASSERT_EQ(game.Wait(), 0) << game.Err();
        ASSERT_EQ(StoredInt(path, "LevelNum"), 2);
        ExpectRewardsKept(path);
        GameProcess next({data, "frames 2; dump -", data.string() + "-next"});
        ASSERT_EQ(next.Wait(), 0) << next.Err();
        EXPECT_EQ(ParseJson(next.Out(), "dump")["settings"]["Coins"], Progress::LevelCoins(1));
        EXPECT_EQ(StoredInt(path, "PendingRewardCoins").value_or(0), 0);
    }
}

// Killed at any frame from the winning swipe on, before the success popup comes: the won level
// is already stored (with its reward), and the next start plays the level after it.
TEST(KillTest, AWinIsKeptFromTheWinningSwipeOn) {
    TempDir work;
    std::string levels = DefaultLevelsDir();
    LevelPack pack = LoadLevelPack(levels);
    LevelSolutions solutions = LoadSolutions(levels + "/" + kSolutionsFile);
    const auto& moves = solutions.at(static_cast<size_t>(SelectLevel(pack.Table, pack.Layouts, 1).LayoutIndex));
    std::string play = "frames 2; tap BtnStart; wait 0.5; ";
    for (size_t i = 0; i + 1 < moves.size(); ++i) play += std::string("swipe ") + MoveName(moves[i]) + "; wait 1.6; ";
    play += std::string("swipe ") + MoveName(moves.back()) + "; ";
    // From the frame the swipe is done (the train still on its way) to past the popup.
    for (int frames : {0, 1, 4, 9, 20, 40, 80}) {
        SCOPED_TRACE("killed " + std::to_string(frames) + " frames after the winning swipe");
        fs::path data = work.path / ("win-" + std::to_string(frames));
        SeenEveryGuide(data);
        std::string path = DataFolder::SettingsPath(data.string());
        fs::path marker = data.string() + "-at.json";
        // The dump marks the frame; the long wait after it is only there to be killed in.
        GameProcess game({data, play + "frames " + std::to_string(frames) + "; dump " + marker.string() + "; wait 600",
                          data.string() + "-run"});
        // Killed as soon as the whole dump is on disk.
        Json at;
        for (int i = 0; i < 6000 && !at.is_object(); ++i) {
            at = Json::parse(ReadText(marker), nullptr, false);
            if (!at.is_object()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(game.Kill()) << "the game ended before it could be killed: " << game.Err();
        ASSERT_TRUE(at.is_object()) << "no dump from the game";
        EXPECT_EQ(at["currentLevel"], 1) << "the won level is still the one on screen";
        EXPECT_EQ(at["settings"]["LevelNum"], 2) << "stored by that frame";
        ASSERT_EQ(StoredInt(path, "LevelNum"), 2);
        ExpectRewardsKept(path);
        GameProcess next({data, "frames 2; dump -", data.string() + "-next"});
        ASSERT_EQ(next.Wait(), 0) << next.Err();
        Json resumed = ParseJson(next.Out(), "dump");
        EXPECT_EQ(resumed["currentLevel"], 2);
        EXPECT_EQ(resumed["settings"]["Coins"], Progress::LevelCoins(1)) << "the reward, paid once";
    }
}

// The disk fills up under the running game (every file is held to a few
// pages): play goes on to the end in memory, the failed writes are reported
// once, and the file keeps what was written before, intact and in place.
TEST(KillTest, AFullDiskStopsSavingButNotPlay) {
    TempDir work;
    fs::path data = work.path / "data", acks = work.path / "acks";
    fs::create_directories(acks);
    SeenEveryGuide(data);
    std::string path = DataFolder::SettingsPath(data.string());
    GameProcess game({data, PlayScript(acks) + "dump " + (work.path / "end.json").string(), work.path / "run",
                      static_cast<long long>(fs::file_size(path)) + 64 * 1024});
    ASSERT_EQ(game.Wait(), 0) << game.Err();
    std::string err = game.Err();
    EXPECT_EQ(CountOf(err, "progress cannot be saved"), 1u) << err;
    Json end = ParseJson(ReadText(work.path / "end.json"), "end.json");
    EXPECT_EQ(end["settings"]["LevelNum"], kLevels + 1) << "play went on in memory";

    EXPECT_EQ(Query(path, "pragma integrity_check"), (std::vector<std::string>{"ok"}));
    // What was saved before the disk filled is still there; what came after is not.
    EXPECT_EQ(StoredInt(path, LevelGuide::SeenKey(GuideKind::BackingUp)), 1);
    EXPECT_LT(StoredInt(path, "LevelNum").value_or(1), kLevels + 1);
    for (const auto& e : fs::directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find(".corrupt"), std::string::npos)
            << "a file was moved aside";
}
