#pragma once
// Settings files as earlier runs left them, and ways to look at them from
// outside, for the reliability tests of the settings store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/settings/sqlite_settings_store.h"

namespace rf::reliability {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "rf-reliability-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string File(const std::string& name) const { return (path / name).string(); }
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every file in the folder with its bytes (directories as "<dir>"): what a run must leave alone.
inline std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
        files[e.path().filename().string()] = e.is_directory() ? "<dir>" : ReadBytes(e.path().string());
    return files;
}

// Runs SQL as any other client would (creating the file if need be); rows as "a|b|c", or {"error: ..."}.
inline std::vector<std::string> Query(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
        sqlite3_close(db);
        return rows;
    }
    auto collect = [](void* out, int n, char** values, char**) {
        std::string row;
        for (int i = 0; i < n; ++i) row += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        return 0;
    };
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), collect, &rows, &error) != SQLITE_OK)
        rows = {std::string("error: ") + (error ? error : "?")};
    sqlite3_free(error);
    sqlite3_close(db);
    return rows;
}

// The profile every fault starts from.
inline const std::vector<SettingEntry>& StoredProfile() {
    static const std::vector<SettingEntry> entries = {
        {"Coins", SettingType::Int, 250},
        {"LevelNum", SettingType::Int, 37},
        {"UnlockedSkin", SettingType::Text, std::string("3|10|7")},
        {"UserName", SettingType::Text, std::string("Ann")},
        {"Volume", SettingType::Float, 0.5f},
    };
    return entries;
}

inline void WriteProfile(SettingsStore& store) {
    for (const auto& e : StoredProfile()) store.Set(e.key, e.value);
}

// The profile in a file closed as the game closes it: everything in the main file.
inline void LeaveClosedStore(const std::string& path) {
    auto store = SqliteSettingsStore::Open(path);
    ASSERT_TRUE(store);
    WriteProfile(*store);
}

// The profile written by a process killed right after: the newest commits
// are still in settings.sqlite3-wal.
inline void LeaveKilledStore(const std::string& path) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetEcho(false);
        auto store = SqliteSettingsStore::Open(path);
        if (!store) _exit(3);
        WriteProfile(*store);
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);
}

inline std::vector<std::string> Names(const std::vector<SettingEntry>& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.key);
    return names;
}

}  // namespace rf::reliability
