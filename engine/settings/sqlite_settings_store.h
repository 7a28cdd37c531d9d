#pragma once
// Settings in a SQLite file that any SQLite client can read:
//   settings(key TEXT PRIMARY KEY NOT NULL,
//            type TEXT NOT NULL CHECK (type IN ('int','float','text')), value NOT NULL)
// Every write is its own committed transaction in a WAL journal, so a crash or
// a kill of the game loses nothing already written. Reads are served from a
// copy in memory loaded at open.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/settings/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rf {

class SqliteSettingsStore : public SettingsStore {
public:
    struct OpenReport {
        std::vector<std::string> problems;    // each names the file and the reason
        std::string asidePath;                // where an unusable file was kept, or empty
        std::vector<SettingEntry> recovered;  // entries read back from an unusable file
    };

    // Opens the file, creating it when missing. A damaged or unreadable file is
    // moved aside (path.corrupt-<n>) and replaced by a fresh store that holds
    // every entry still readable from it. Null only when no file can be used at
    // all; the report then says why and `recovered` holds what could be read.
    // Problems are also logged as errors.
    static std::unique_ptr<SqliteSettingsStore> Open(const std::string& path, OpenReport* report = nullptr);

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    const std::string& Path() const { return m_path; }

    std::optional<SettingValue> Find(const std::string& key) const override;
    bool Set(const std::string& key, SettingValue value) override;
    bool HasKey(const std::string& key) const override { return m_cache.count(key) > 0; }
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    std::vector<SettingEntry> AllEntries() const override;

private:
    SqliteSettingsStore(std::string path, sqlite3* db);
    // Prepares the statements and reads every entry; false with a reason on failure.
    bool Load(std::string* reason);
    // Writes entries carried over from a damaged file in one transaction.
    bool Import(const std::vector<SettingEntry>& entries, std::string* reason);
    bool Run(sqlite3_stmt* statement, const char* what, const std::string* key);

    std::string m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    std::map<std::string, SettingValue> m_cache;
};

}  // namespace rf
