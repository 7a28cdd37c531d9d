#pragma once
// Settings in a SQLite file that any SQLite client can read:
//   settings(key TEXT PRIMARY KEY NOT NULL,
//            type TEXT NOT NULL CHECK (type IN ('int','float','text')), value NOT NULL)
// Every write is its own committed transaction in a WAL journal, so a crash or
// a kill of the game loses nothing already written. Reads are served from a
// copy in memory loaded at open. The game holds the file exclusively while it
// runs (no shared-memory index, no lock calls per write); other clients read
// it once the game has closed it.
//
// A row replaced by a value of another kind that it does not convert to (the
// text '37.5' where an integer is written) is first copied to
//   settings_rejected(key, type, value, rejected_at)
// with the time in ISO 8601 UTC, so nothing stored is lost unseen.
#include <functional>
#include <map>
#include <memory>
#include <optional>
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
        std::string asidePath;                // where a damaged file was kept, or empty
        std::vector<SettingEntry> recovered;  // entries read from a file that was not opened for writing
        bool readOnly = false;                // the file is sound but cannot be written: left as it is
        bool busy = false;                    // ... because another process (a second copy) holds it
    };

    // Opens the file, creating it when missing. A file SQLite reports as
    // damaged or not a database (or holding another program's settings table)
    // is moved aside (path.corrupt-<n>) and replaced by a fresh store holding
    // every entry still readable from it. Any other failure (no space, an I/O
    // error, a read-only file or folder, a journal that cannot be opened, a
    // lock held by another program) leaves the file untouched: the result is
    // null, `recovered` holds every entry that could be read, and play goes on
    // in memory. Problems are also logged.
    static std::unique_ptr<SqliteSettingsStore> Open(const std::string& path, OpenReport* report = nullptr);

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    const std::string& Path() const { return m_path; }

    std::optional<SettingValue> Find(const std::string& key) const override;
    // A write that fails (a full disk) still reads back for this run and is
    // kept as unwritten; the first failure is logged with what it means, later
    // ones are only counted. While any value is unwritten, every write carries
    // all of them in one transaction, so the file catches up with the game at
    // the first write that can land; Flush (on a timer, at pause, at close)
    // tries the same without a new value. The player is told in a notice while
    // values are unwritten.
    bool Set(const std::string& key, SettingValue value) override;
    bool HasKey(const std::string& key) const override { return m_cache.count(key) > 0; }
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    std::vector<SettingEntry> AllEntries() const override;

    // One transaction; a failure keeps all of them unwritten, to land together later.
    bool SetTogether(const std::vector<Change>& changes) override;
    bool Flush() override;
    bool HasUnwritten() const override { return m_clearUnwritten || !m_unwritten.empty(); }

    // Writes that failed since the last one that succeeded.
    int FailedWrites() const { return m_failedWrites; }

    // The notice shown while values are unwritten.
    static constexpr const char* kUnsavedNotice = "settings-unsaved";

private:
    SqliteSettingsStore(std::string path, sqlite3* db);
    // Prepares the statements and reads every entry; the SQLite code on failure.
    int Load(std::string* reason);
    // Writes entries carried over from a damaged file in one transaction.
    bool Import(const std::vector<SettingEntry>& entries, std::string* reason);
    // One upsert: its own transaction, or part of an open one.
    bool Write(const std::string& key, const SettingValue& value);
    // Copies the row of `key` to settings_rejected before `value` replaces it.
    bool KeepRejected(const std::string& key);
    // Logs a row kept in settings_rejected, once its write has landed.
    void ReportRejected(const std::string& key, const SettingValue& old, const SettingValue& value);
    // `committed` runs once the commit has landed, before the write is reported safe.
    bool InTransaction(const std::string& what, const std::function<bool()>& body,
                       const std::function<void()>& committed = nullptr);
    // Run one statement; on failure the reason is kept for Failed.
    bool Step(sqlite3_stmt* statement);
    bool Exec(const char* sql);
    // The end of every write. A committed one is the single point where a write
    // is safe: it tells the data folder's listener and ends a run of failures.
    // The first failure is logged, later ones only counted.
    bool Landed();
    bool Failed(const std::string& what);

    std::string m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    std::map<std::string, SettingValue> m_cache;
    // A change the file does not hold yet: a value, or a deletion (no value).
    // `rejected` is the old value of another kind the write replaces, whose row
    // is copied to settings_rejected when the write lands.
    struct Unwritten {
        std::optional<SettingValue> value;
        std::optional<SettingValue> rejected;
    };
    std::map<std::string, Unwritten> m_unwritten;
    bool m_clearUnwritten = false;  // a DeleteAll that has not landed: it goes before m_unwritten
    // Ends a write while values are unwritten: all of them in one transaction.
    bool WriteUnwritten();
    int m_failedWrites = 0;
    bool m_failureReported = false;
    std::string m_reason;  // of the last statement that failed
};

}  // namespace rf
