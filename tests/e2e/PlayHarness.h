#pragma once
// Shared fixture for the tests that drive the built game through `railfill play`: a private data
// folder per test, a settings database made before the run, the analytics log read back as JSON.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json.h"
#include "game/level/LevelPack.h"
#include "game/level/rules/Train.h"

namespace rf::e2e {

namespace fs = std::filesystem;

inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline size_t CountOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

struct PlayRun {
    int status = -1;
    std::string out, err;
};

class PlayHarness : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("railfill_e2e_" + std::to_string(::getpid()) + "_" +
                                           info->test_suite_name() + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path Data() const { return dir / "data"; }

    PlayRun Play(const std::vector<std::string>& args) {
        std::string cmd = Quote(RAILFILL_BIN) + " play --data " + Quote(Data().string());
        for (const auto& a : args) cmd += " " + Quote(a);
        cmd += " >" + Quote((dir / "out.txt").string()) + " 2>" + Quote((dir / "err.txt").string());
        int rc = std::system(cmd.c_str());
        PlayRun r;
        r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        r.out = ReadAll(dir / "out.txt");
        r.err = ReadAll(dir / "err.txt");
        return r;
    }

    Json Dump(const std::string& name) { return ParseJson(ReadAll(dir / name), name); }

    // A profile as a previous run would have left it.
    void StoreInts(const std::map<std::string, int>& values) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((Data() / "settings.sqlite3").c_str(), &db), SQLITE_OK);
        const char* schema =
            "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK "
            "(type IN ('int','float','text')), value NOT NULL)";
        ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
        for (const auto& [key, value] : values) {
            sqlite3_stmt* st = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings VALUES (?1, 'int', ?2)", -1,
                                         &st, nullptr),
                      SQLITE_OK);
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 2, value);
            EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
    }

    std::optional<int> StoredInt(const std::string& key) {
        sqlite3* db = nullptr;
        std::optional<int> value;
        if (sqlite3_open_v2((Data() / "settings.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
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

    std::vector<Json> AnalyticsEvents() {
        std::vector<Json> events;
        std::ifstream log(Data() / "analytics.jsonl");
        for (std::string line; std::getline(log, line);) events.push_back(ParseJson(line, "analytics.jsonl"));
        return events;
    }

    // Index of the first event at or after `from` that has every given field, or npos.
    static size_t FindEvent(const std::vector<Json>& events, const Json& fields, size_t from = 0) {
        for (size_t i = from; i < events.size(); ++i) {
            bool all = true;
            for (auto it = fields.begin(); it != fields.end() && all; ++it)
                all = events[i].contains(it.key()) && events[i][it.key()] == it.value();
            if (all) return i;
        }
        return std::string::npos;
    }

    // A remote folder holding the given values document (the shipped config.json beside it).
    fs::path RemoteWithValues(const std::string& valuesText) {
        fs::path remote = dir / "remote";
        fs::create_directories(remote);
        fs::copy_file(fs::path(RAILFILL_SOURCE_ASSETS) / "remote" / "config.json", remote / "config.json",
                      fs::copy_options::overwrite_existing);
        std::ofstream(remote / "values.json") << valuesText;
        return remote;
    }

    // The shipped solution of a level as a script: `before` runs once the start button is tapped
    // (and a guide card, where the level shows one, is tapped away), then each move gets time to
    // finish and the win gets `settle` seconds before the dump.
    static std::string WinScript(int level, const std::string& dumpFile, const std::string& before = "",
                                 double settle = 12) {
        std::string levels = DefaultLevelsDir();
        LevelPack pack = LoadLevelPack(levels);
        LevelSolutions solutions = LoadSolutions(levels + "/" + kSolutionsFile);
        LevelSelection sel = SelectLevel(pack.Table, pack.Layouts, level);
        std::string script = "frames 2; tap BtnStart; wait 0.5; tap GuideCard; " + before;
        for (Direction d : solutions.at(static_cast<size_t>(sel.LayoutIndex)))
            script += std::string("swipe ") + MoveName(d) + "; wait 1.6; ";
        return script + "wait " + std::to_string(settle) + "; dump " + dumpFile;
    }
};

}  // namespace rf::e2e
