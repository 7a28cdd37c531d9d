// The settings file is written only when a value changes: a start-up over a stored game writes
// nothing, and a won level writes only what the win changed. The writes are counted by triggers
// in the file itself, so every write the store makes is seen, whichever path it came by.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "apps/railfill/GameSession.h"
#include "engine/settings/data_folder.h"
#include "game/level/LevelPack.h"
#include "game/level/tools/Validator.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

struct Write {
    std::string key, before, after;  // before: "-" for a new key
};

class SettingsWrites : public ::testing::Test {
protected:
    fs::path data = fs::temp_directory_path() / ("railfill-writes-" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(data); }
    void TearDown() override { fs::remove_all(data); }

    std::string File() const { return DataFolder::SettingsPath(data.string()); }

    void Sql(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // Every insert and update of a setting from now on lands in a table of its own.
    void CountWrites() {
        Sql("CREATE TABLE writes(key TEXT, before TEXT, after TEXT);"
            "CREATE TRIGGER counted_insert AFTER INSERT ON settings BEGIN "
            "  INSERT INTO writes VALUES(NEW.key, '-', NEW.type || ' ' || NEW.value); END;"
            "CREATE TRIGGER counted_update AFTER UPDATE ON settings BEGIN "
            "  INSERT INTO writes VALUES(NEW.key, OLD.type || ' ' || OLD.value, NEW.type || ' ' || NEW.value); END;");
    }

    std::vector<Write> TakeWrites() {
        std::vector<Write> out;
        sqlite3* db = nullptr;
        if (sqlite3_open(File().c_str(), &db) != SQLITE_OK) return out;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, before, after FROM writes ORDER BY rowid", -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            auto text = [&](int i) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
            out.push_back({text(0), text(1), text(2)});
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "DELETE FROM writes", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return out;
    }

    std::unique_ptr<GameSession> Start() {
        SessionOptions options;
        options.data = data.string();
        options.seed = 5;
        return GameSession::Start(options, err);
    }

    std::ostringstream err;
};

std::string Describe(const std::vector<Write>& writes) {
    std::string s;
    for (const Write& w : writes) s += "  " + w.key + ": " + w.before + " -> " + w.after + "\n";
    return s;
}

TEST_F(SettingsWrites, AStartUpWritesNothingAndAWinOnlyWhatChanged) {
    {
        auto first = Start();  // a first launch stores the values it starts from
        first->Seconds(1);
    }
    CountWrites();
    {
        auto again = Start();
        again->Seconds(1);
    }
    std::vector<Write> startUp = TakeWrites();
    EXPECT_TRUE(startUp.empty()) << "a start-up wrote:\n" << Describe(startUp);

    // Level 1, won by its stored solution through the touch surface.
    {
        auto s = Start();
        s->Seconds(1);
        ASSERT_TRUE(s->Tap("BtnStart"));
        s->Seconds(0.5f);
        s->Tap("GuideCard");
        LevelPack pack = LoadLevelPack(DefaultLevelsDir());
        LevelSolutions solutions = LoadSolutions(DefaultLevelsDir() + "/" + kSolutionsFile);
        LevelSelection level1 = SelectLevel(pack.Table, pack.Layouts, 1);
        for (Direction d : solutions.at(static_cast<size_t>(level1.LayoutIndex))) {
            s->Swipe(d);
            s->WaitForTrain();
        }
        s->Seconds(12);
    }
    std::vector<Write> win = TakeWrites();
    bool levelNumWritten = false;
    for (const Write& w : win) {
        EXPECT_NE(w.before, w.after) << w.key << " was written with the value it held";
        levelNumWritten |= w.key == "LevelNum" && w.after == "int 2";
    }
    EXPECT_TRUE(levelNumWritten) << "the win wrote:\n" << Describe(win);
}

}  // namespace
}  // namespace rf
