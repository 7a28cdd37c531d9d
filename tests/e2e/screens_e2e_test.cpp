// The screens driven through `railfill play`: the success popup's reward and next level,
// the settings popup's sound switch, popups opened by name and taps that must do nothing.
// Checked as any client would: the settings database, the analytics log and the dump.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/json.h"
#include "game/level/LevelPack.h"
#include "game/level/rules/Train.h"

using namespace rf;
namespace fs = std::filesystem;

namespace {

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ScreensE2E : public ::testing::Test {
protected:
    fs::path dir;
    int status = -1;
    std::string out, err;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("railfill_screens_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void Play(const std::string& script) {
        std::string cmd = Quote(RAILFILL_BIN) + " play --seed 5 --data " + Quote((dir / "data").string()) +
                          " --do " + Quote(script) + " >" + Quote((dir / "out.txt").string()) + " 2>" +
                          Quote((dir / "err.txt").string());
        int rc = std::system(cmd.c_str());
        status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        out = ReadAll(dir / "out.txt");
        err = ReadAll(dir / "err.txt");
    }
    std::string DumpFile() const { return (dir / "dump.json").string(); }
    Json Dump() const { return ParseJson(ReadAll(DumpFile()), "dump.json"); }

    std::optional<int> StoredInt(const std::string& key) const {
        sqlite3* db = nullptr;
        std::optional<int> value;
        if (sqlite3_open_v2((dir / "data" / "settings.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1 AND type = 'int'", -1, &st,
                                   nullptr) == SQLITE_OK) {
                sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return value;
    }

    int DesignEvents(const std::string& id) const {
        int n = 0;
        std::ifstream log(dir / "data" / "analytics.jsonl");
        for (std::string line; std::getline(log, line);) {
            Json e = ParseJson(line, "analytics.jsonl");
            if (e["kind"] == "design" && e["eventId"] == id) ++n;
        }
        return n;
    }

    // Plays level 1 with its shipped solution and waits for the success popup.
    static std::string WinFirstLevel() {
        std::string levels = DefaultLevelsDir();
        LevelPack pack = LoadLevelPack(levels);
        LevelSolutions solutions = LoadSolutions(levels + "/" + kSolutionsFile);
        LevelSelection sel = SelectLevel(pack.Table, pack.Layouts, 1);
        std::string script = "frames 2; tap BtnStart; wait 0.5; ";
        for (Direction d : solutions.at(static_cast<size_t>(sel.LayoutIndex)))
            script += std::string("swipe ") + MoveName(d) + "; wait 1.6; ";
        return script + "wait 8; ";
    }
};

}  // namespace

TEST_F(ScreensE2E, NextOnTheSuccessPopupPaysTheRewardAndLoadsTheNextLevel) {
    Play(WinFirstLevel() + "dump " + DumpFile() + "; tap BtnNext; wait 3; dump " +
         (dir / "next.json").string());
    ASSERT_EQ(status, 0) << err;
    Json won = Dump();
    ASSERT_EQ(won["ui"]["popups"], Json::array({"SuccScreen"})) << won.dump();
    EXPECT_EQ(won["settings"]["Coins"], 0) << "nothing is paid before the popup is left";
    EXPECT_EQ(won["settings"]["Points"], 20);

    EXPECT_EQ(StoredInt("Coins"), 5);
    EXPECT_EQ(StoredInt("Points"), 20);
    EXPECT_EQ(StoredInt("LevelNum"), 2);
    Json next = ParseJson(ReadAll(dir / "next.json"), "next.json");
    EXPECT_EQ(next["currentLevel"], 2);
    EXPECT_EQ(next["gameState"], "Gaming");
    EXPECT_EQ(next["stageReady"], true);
    EXPECT_EQ(next["ui"]["popups"], Json::array());
    auto& sounds = next["feedback"]["sounds"];
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "coin_reward_open"), sounds.end());
}

TEST_F(ScreensE2E, TheSettingsSoundSwitchTurnsSoundOnAndReportsIt) {
    Play("frames 2; tap BtnSetting; wait 0.5; dump " + DumpFile() +
         "; tap BtnSound; wait 0.5; tap BtnClose; wait 0.5");
    ASSERT_EQ(status, 0) << err;
    Json open = Dump();
    EXPECT_EQ(open["settings"]["SoundEnable"], 0);
    EXPECT_EQ(StoredInt("SoundEnable"), 1);
    EXPECT_EQ(DesignEvents("homepage:set:sound"), 1);
    EXPECT_EQ(DesignEvents("homepage:set:vibrate"), 0);
}

TEST_F(ScreensE2E, PopupsOpenByNameAndTapsOnButtonsThatCannotBePressedDoNothing) {
    Play("open ShopScreen; wait 0.5; tap BtnBuy100; tap BtnLastPage; wait 0.5; dump " + DumpFile());
    ASSERT_EQ(status, 0) << err;
    EXPECT_EQ(Dump()["ui"]["popups"], Json::array({"ShopScreen"}));
    EXPECT_NE(out.find("tap BtnBuy100: it is not interactable; nothing happens"), std::string::npos) << out;
    EXPECT_NE(out.find("tap BtnLastPage: it is hidden; nothing happens"), std::string::npos) << out;
    EXPECT_EQ(StoredInt("Page1BuyCount"), 0) << "no purchase without the coins";
    EXPECT_EQ(StoredInt("Coins"), 0);

    Play("open FailScreen:revive; wait 6; tap BtnRestart; wait 0.5; dump " + DumpFile());
    ASSERT_EQ(status, 0) << err;
    EXPECT_EQ(Dump()["ui"]["popups"], Json::array()) << "the count-down gave way to the restart button";

    Play("open NoSuchPopup");
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find("script line 1: unknown popup 'NoSuchPopup'"), std::string::npos) << err;
}
