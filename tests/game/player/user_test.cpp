/*
 * Checks the player profile against the settings store: defaults written on a first start, stored
 * values taken up, out-of-range ones replaced, and events on change. The fixture swaps in an
 * in-memory store and resets Game, so the next Game::User() builds a profile that loads from it.
 * Tests plant their entries before that call. The last test repeats the first start with a real
 * settings file and reads it back through SQLite.
 */
#include "game/player/User.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "engine/log.h"
#include "engine/settings/data_folder.h"
#include "engine/settings/memory_settings_store.h"
#include "engine/settings/prefs.h"
#include "game/core/Game.h"
#include "game/player/SkinManager.h"

using namespace rf;

namespace {

struct UserTest : ::testing::Test {
    MemorySettingsStore* store = nullptr;
    void SetUp() override {
        auto s = std::make_unique<MemorySettingsStore>();
        store = s.get();
        Prefs::Use(std::move(s));
        // Reset after the store is in place, so a profile from an earlier test is not reused.
        Game::Reset();
    }
    void TearDown() override {
        // Game is reset first, so its objects are gone before the store they use is.
        Game::Reset();
        Prefs::Use(nullptr);
    }
};

// Every key the profile and the skin manager write on a first start, as
// `select key,type,value from settings` shows it.
const std::vector<std::string> kFreshInventory = {
    "BestScore|int|0",    "ChestSkinPassed|int|100",
    "Coins|int|0",        "CurrentSkinId|int|1",
    "CurrentTrain|int|0", "IsNeedTutorials|int|1",
    "Keys|int|0",         "LastSkinRewardLevel|int|0",
    "LevelNum|int|1",     "NoAds|int|0",
    "PlayCount|int|0",    "Points|int|0",
    "Score|int|0",        "SkinRewardToPlayed|int|-1",
    "SoundEnable|int|0",  "UnlockedSkin|text|",
    "UserName|text|",     "VibratorEnable|int|1",
};

}  // namespace

TEST_F(UserTest, FirstStartWritesEveryKeyWithItsDefault) {
    Game::User();
    // Creating the profile loads it, but the skin manager needs this Init before CurrentSkinId,
    // CurrentTrain and UnlockedSkin are written.
    Game::SkinManager().Init();
    std::vector<std::string> rows;
    for (const auto& e : store->AllEntries()) {
        // Entries are expected to hold an int or a text; std::get throws for another kind, which
        // fails the test.
        std::string value = std::holds_alternative<int>(e.value) ? std::to_string(std::get<int>(e.value))
                                                                 : std::get<std::string>(e.value);
        rows.push_back(e.key + "|" + SettingTypeName(e.type) + "|" + value);
    }
    // Order counts as well: the expected rows are sorted by key.
    EXPECT_EQ(rows, kFreshInventory);
}

TEST_F(UserTest, StoredValuesAreTakenUp) {
    store->SetInt("LevelNum", 37);
    store->SetInt("Coins", 120);
    store->SetInt("SoundEnable", 1);
    // Text that is not a number loads as 0, and that 0 replaces the text in the store.
    store->SetString("Points", "not a number");  // another writer's mistake
    User& user = Game::User();
    EXPECT_EQ(user.LevelNum(), 37);
    EXPECT_EQ(user.Coins.Value(), 120);
    EXPECT_TRUE(user.SoundEnable.Value());
    EXPECT_EQ(user.Points.Value(), 0);
    EXPECT_EQ(store->Find("Points"), SettingValue(0));
}

// Values the game can never have written load as the default, with a warning naming the key;
// the limits themselves are kept.
TEST_F(UserTest, StoredValuesOutOfRangeLoadAsDefault) {
    struct Case {
        const char* key;
        int stored, loaded;
    };
    // LevelNum starts at 1 and Coins at 0, and the largest int is accepted for both. The smallest
    // int is written as a subtraction because 2147483648 does not fit in an int literal.
    const Case cases[] = {
        {"LevelNum", 0, 1},
        {"LevelNum", -2147483647 - 1, 1},
        {"LevelNum", 2147483647, 2147483647},
        {"LevelNum", 37, 37},
        {"Coins", -1, 0},
        {"Coins", -2147483647 - 1, 0},
        {"Coins", 2147483647, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        // The previous round's User wrote its keys here, so they must go first.
        store->DeleteAll();
        store->SetInt(c.key, c.stored);
        LogCapture log;
        // A User made directly also loads on construction, so the log capture has to be running
        // already.
        User user;
        EXPECT_EQ(std::string(c.key) == "Coins" ? user.Coins.Value() : user.LevelNum(), c.loaded);
        EXPECT_EQ(store->GetInt(c.key), c.loaded);
        // A replaced value must be warned about exactly once and a kept one not at all: a stored 0
        // for LevelNum loads as 1 with one warning, while 37 gives none.
        EXPECT_EQ(log.Count("'" + std::string(c.key) + "' holds " + std::to_string(c.stored)),
                  c.stored == c.loaded ? 0 : 1);
    }
}

TEST_F(UserTest, LevelNumIsStoredWithoutEventCoinsRaiseOne) {
    User& user = Game::User();
    int coinEvents = 0;
    // Added after loading, so the count starts from 0.
    user.Coins.onChanged.Add([&](int) { ++coinEvents; });
    user.SetLevelNum(5);
    EXPECT_EQ(store->GetInt("LevelNum"), 5);
    EXPECT_EQ(coinEvents, 0);
    user.Coins.SetValue(15);
    EXPECT_EQ(coinEvents, 1);
    EXPECT_EQ(store->GetInt("Coins"), 15);

    // A second Init (the game flow does one) reloads what is stored.
    user.Init();
    EXPECT_EQ(user.LevelNum(), 5);
    EXPECT_EQ(user.Coins.Value(), 15);
    // Reloading raises the event again although the coins are still 15, which takes the count from
    // 1 to 2.
    EXPECT_EQ(coinEvents, 2);
}

// Leaves the profile of a first start in ${TMPDIR:-/tmp}/railfill-fresh-profile
// so that any SQLite client can look at it:
//   sqlite3 /tmp/railfill-fresh-profile/settings.sqlite3 "select key,type,value from settings"
TEST(FreshProfile, EmptyDataFolderGetsASettingsFileWithEveryKey) {
    namespace fs = std::filesystem;
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR is treated like an unset one.
    fs::path folder = fs::path(tmp && *tmp ? tmp : "/tmp") / "railfill-fresh-profile";
    std::error_code ec;
    // A folder from an earlier run would make this a second start. A missing folder raises no
    // exception here.
    fs::remove_all(folder, ec);

    SettingsOpenReport report;
    Prefs::Use(OpenSettingsStore(folder.string(), &report));
    // Without a persistent store there would be no file to read back below.
    ASSERT_TRUE(report.persistent);
    Game::Reset();
    Game::User();
    Game::SkinManager().Init();
    // Drops the game objects while the store is still open.
    Game::Reset();
    Prefs::Use(nullptr);  // closes the file

    sqlite3* db = nullptr;
    // Read-only mode fails if the file is missing instead of creating an empty one.
    ASSERT_EQ(sqlite3_open_v2(report.path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::vector<std::string> rows;
    // Sorting by key gives the order of kFreshInventory. The callback must be a plain C function
    // pointer, so the lambda captures nothing and gets `rows` through the void pointer; returning
    // 0 lets the query continue.
    sqlite3_exec(
        db, "select key,type,value from settings order by key",
        [](void* out, int, char** v, char**) {
            static_cast<std::vector<std::string>*>(out)->push_back(std::string(v[0]) + "|" + v[1] + "|" +
                                                                   v[2]);
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(rows, kFreshInventory);
    std::cout << "fresh profile left in " << report.path << "\n";
}
