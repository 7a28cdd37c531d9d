// Every shipped layout is won in the built game by replaying its stored solution: the runner
// starts on the first level that plays the layout, swipes the moves one by one and must end on
// the success screen with the next level stored in the profile.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>

#include "engine/json.h"
#include "game/level/LevelPack.h"
#include "tests/e2e/ShippedPack.h"

using namespace rf;
namespace fs = std::filesystem;

namespace {

constexpr int kLayoutsPerTest = 10;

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

bool Exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A profile that starts on `level`, in the game's own settings table.
bool WriteProfile(const fs::path& file, int level) {
    sqlite3* db = nullptr;
    bool ok =
        sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        Exec(db,
             "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)") &&
        Exec(db, "INSERT INTO settings VALUES('LevelNum', 'int', " + std::to_string(level) + ")");
    sqlite3_close(db);
    return ok;
}

std::optional<int> StoredLevelNum(const fs::path& file) {
    sqlite3* db = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'LevelNum' AND type = 'int'", -1,
                               &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            value = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

using e2e::Shipped;

// The first level number whose table record plays the layout.
std::optional<int> FirstLevelOf(int layout) {
    const auto& records = Shipped().Levels.Table.LevelDatas;
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].Index == layout) return static_cast<int>(i) + 1;
    return std::nullopt;
}

// Plays one layout in its own data folder; an empty string when it was won, else what went wrong.
std::string ReplayLayout(int layout, const fs::path& root) {
    std::optional<int> level = FirstLevelOf(layout);
    if (!level) return "no table record plays it";
    if (layout >= static_cast<int>(Shipped().Solutions.size())) return "no stored solution";
    fs::path dir = root / ("layout" + std::to_string(layout));
    fs::create_directories(dir / "data");
    if (!WriteProfile(dir / "data" / "settings.sqlite3", *level)) return "cannot write the profile";

    // The passenger view waits for the start button, and a level that brings something new
    // explains it on a card first; after the last move the result screen plays its animations
    // before the profile moves on.
    std::string script = "frames 2; tap BtnStart; wait 0.5; tap GuideCard; ";
    for (Direction d : Shipped().Solutions[static_cast<size_t>(layout)])
        script += std::string("swipe ") + MoveName(d) + "; settle; ";
    fs::path dump = dir / "dump.json";
    script += "wait 15; dump " + dump.string();

    std::string cmd = Quote(RAILFILL_BIN) + " play --seed 1 --data " + Quote((dir / "data").string()) +
                      " --do " + Quote(script) + " >/dev/null 2>" + Quote((dir / "err.txt").string());
    int rc = std::system(cmd.c_str());
    std::string where = "level " + std::to_string(*level) + ": ";
    if (!WIFEXITED(rc) || WEXITSTATUS(rc) != 0) return where + "runner failed: " + ReadAll(dir / "err.txt");
    Json d = ParseJson(ReadAll(dump), dump.string());
    if (d.value("currentLevel", 0) != *level) return where + "played level " + d["currentLevel"].dump();
    if (d.value("gameState", "") != "Result") return where + "ended in state " + d["gameState"].dump();
    const Json& train = d["train"];
    if (train["length"] != train["target"])
        return where + "train of " + train["length"].dump() + " of " + train["target"].dump();
    std::optional<int> stored = StoredLevelNum(dir / "data" / "settings.sqlite3");
    if (stored != *level + 1)
        return where + "stored LevelNum " + (stored ? std::to_string(*stored) : std::string("missing"));
    return "";
}

std::vector<int> Batches() {
    std::vector<int> starts;
    for (int i = 0; i < static_cast<int>(Shipped().Levels.Layouts.Datas.size()); i += kLayoutsPerTest)
        starts.push_back(i);
    return starts;
}

class SolutionsE2E : public ::testing::TestWithParam<int> {
protected:
    fs::path root;
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("railfill_solutions_" + std::to_string(::getpid()) + "_" + std::to_string(GetParam()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

TEST_P(SolutionsE2E, StoredSolutionsWinInTheGame) {
    const int first = GetParam();
    const int end =
        std::min(first + kLayoutsPerTest, static_cast<int>(Shipped().Levels.Layouts.Datas.size()));
    // Each layout runs in its own process and folder, so the batch runs side by side.
    std::vector<std::future<std::string>> runs;
    for (int layout = first; layout < end; ++layout)
        runs.push_back(std::async(std::launch::async, ReplayLayout, layout, root));
    for (int layout = first; layout < end; ++layout) {
        std::string problem = runs[static_cast<size_t>(layout - first)].get();
        EXPECT_EQ(problem, "") << "layout " << layout;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, SolutionsE2E, ::testing::ValuesIn(Batches()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "From" + std::to_string(info.param);
                         });

}  // namespace
