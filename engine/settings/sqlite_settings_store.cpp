#include "engine/settings/sqlite_settings_store.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <set>

#include "engine/log.h"
#include "engine/settings/data_folder.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int','float','text')), value NOT NULL)";

// Owns a prepared statement for the length of one query.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return m_rc == SQLITE_OK; }
    int Rc() const { return m_rc; }
    sqlite3_stmt* Get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc;
};

bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string Reason(sqlite3* db, int rc) {
    if (db && sqlite3_errcode(db) != SQLITE_OK) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

// Rows of the first column as texts; SQLITE_OK or the failing code.
int QueryTexts(sqlite3* db, const char* sql, std::vector<std::string>* out) {
    Statement s(db, sql);
    if (!s.Ok()) return s.Rc();
    int rc;
    while ((rc = sqlite3_step(s.Get())) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(s.Get(), 0);
        out->push_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    const void* bytes = sqlite3_column_blob(s, column);
    int size = sqlite3_column_bytes(s, column);
    return bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)) : std::string();
}

// One row of (key, type, value) as an entry; empty when the value does not
// fit its declared type (such a row reads as absent and stays in the file).
std::optional<SettingEntry> RowToEntry(sqlite3_stmt* s, std::string* problem) {
    std::string key = ColumnText(s, 0);
    std::string typeName = ColumnText(s, 1);
    auto type = SettingTypeFromName(typeName);
    if (!type) {
        *problem = "entry '" + key + "' has the unknown type '" + typeName + "'";
        return std::nullopt;
    }
    int storage = sqlite3_column_type(s, 2);
    switch (*type) {
        case SettingType::Int: {
            sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (storage != SQLITE_INTEGER || v < std::numeric_limits<int>::min() ||
                v > std::numeric_limits<int>::max()) {
                *problem = "entry '" + key + "' of type int does not hold a 32-bit integer";
                return std::nullopt;
            }
            return SettingEntry{key, *type, static_cast<int>(v)};
        }
        case SettingType::Float:
            if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) {
                *problem = "entry '" + key + "' of type float does not hold a number";
                return std::nullopt;
            }
            return SettingEntry{key, *type, static_cast<float>(sqlite3_column_double(s, 2))};
        case SettingType::Text:
            if (storage != SQLITE_TEXT && storage != SQLITE_BLOB) {
                *problem = "entry '" + key + "' of type text does not hold a text";
                return std::nullopt;
            }
            return SettingEntry{key, *type, ColumnText(s, 2)};
    }
    return std::nullopt;
}

struct Attempt {
    sqlite3* db = nullptr;
    bool busy = false;
    std::string reason;
};

// Opens the file read-write with the journal and the table in place.
Attempt TryOpen(const std::string& path) {
    Attempt a;
    sqlite3* db = nullptr;
    auto fail = [&](int rc, const std::string& why) {
        a.busy = IsBusy(rc);
        a.reason = why;
        if (db) sqlite3_close_v2(db);
        a.db = nullptr;
        return a;
    };
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(rc, Reason(db, rc));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "the file cannot be written");

    std::vector<std::string> check;
    rc = QueryTexts(db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return fail(rc, Reason(db, rc));
    if (check.empty() || check[0] != "ok")
        return fail(SQLITE_CORRUPT,
                    "the database is damaged (" + (check.empty() ? "no check result" : check[0]) + ")");

    std::vector<std::string> columns;
    rc = QueryTexts(db, "SELECT name FROM pragma_table_info('settings')", &columns);
    if (rc != SQLITE_OK) return fail(rc, Reason(db, rc));
    if (!columns.empty() && columns != std::vector<std::string>{"key", "type", "value"}) {
        std::string found;
        for (auto& c : columns) found += (found.empty() ? "" : ", ") + c;
        return fail(SQLITE_ERROR,
                    "its settings table has the columns (" + found + "), not (key, type, value)");
    }

    // Only a file that passed the checks is changed.
    std::vector<std::string> mode;
    rc = QueryTexts(db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return fail(rc, Reason(db, rc));
    if (mode.empty() || mode[0] != "wal")
        return fail(SQLITE_ERROR, "cannot use a WAL journal (mode " + (mode.empty() ? "?" : mode[0]) + ")");
    // In WAL mode NORMAL keeps every commit across a crash or kill of the
    // process; only a power cut may lose the newest ones.
    rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, Reason(db, rc));

    if (columns.empty()) {
        rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, Reason(db, rc));
    }
    a.db = db;
    return a;
}

// Every entry that can still be read from a file that failed to open:
// table scans in both directions, then row by row through the key index, so
// a damaged page costs only the rows on it.
std::vector<SettingEntry> Salvage(const std::string& path) {
    sqlite3* db = nullptr;
    std::vector<SettingEntry> out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close_v2(db);
        return out;
    }
    std::map<std::string, SettingEntry> found;
    std::set<sqlite3_int64> seen;
    auto take = [&](sqlite3_stmt* s) {
        seen.insert(sqlite3_column_int64(s, 3));
        std::string problem;
        if (auto e = RowToEntry(s, &problem)) found.emplace(e->key, *e);
    };
    for (const char* sql : {"SELECT key, type, value, rowid FROM settings ORDER BY rowid",
                            "SELECT key, type, value, rowid FROM settings ORDER BY rowid DESC"}) {
        Statement s(db, sql);
        if (!s.Ok()) break;
        while (sqlite3_step(s.Get()) == SQLITE_ROW) take(s.Get());
    }
    std::vector<sqlite3_int64> ids;
    {
        Statement s(db, "SELECT rowid FROM settings ORDER BY key");
        if (s.Ok())
            while (sqlite3_step(s.Get()) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(s.Get(), 0));
    }
    Statement one(db, "SELECT key, type, value, rowid FROM settings WHERE rowid = ?1");
    if (one.Ok()) {
        for (auto id : ids) {
            if (seen.count(id)) continue;
            sqlite3_reset(one.Get());
            sqlite3_bind_int64(one.Get(), 1, id);
            if (sqlite3_step(one.Get()) == SQLITE_ROW) take(one.Get());
        }
        sqlite3_reset(one.Get());
    }
    sqlite3_close_v2(db);
    for (auto& [key, entry] : found) out.push_back(std::move(entry));
    return out;
}

// Renames the file and its journal files to the first free path.corrupt-<n>.
bool MoveAside(const std::string& path, std::string* aside, std::string* reason) {
    std::error_code ec;
    auto exists = [&](const std::string& p) { return fs::exists(fs::symlink_status(p, ec)); };
    std::string target;
    for (int n = 1;; ++n) {
        target = path + ".corrupt-" + std::to_string(n);
        if (!exists(target) && !exists(target + "-wal") && !exists(target + "-shm")) break;
    }
    fs::rename(path, target, ec);
    if (ec) {
        *reason = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string from = path + suffix;
        if (!exists(from)) continue;
        fs::rename(from, target + suffix, ec);
        // A journal left behind would be replayed into the fresh file.
        if (ec) fs::remove(from, ec);
    }
    *aside = target;
    return true;
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& path, OpenReport* report) {
    OpenReport local;
    OpenReport& r = report ? *report : local;
    r = OpenReport{};
    auto problem = [&](const std::string& text) {
        r.problems.push_back(path + ": " + text);
        Log::Error("settings: " + r.problems.back());
    };

    std::string reason;
    Attempt a = TryOpen(path);
    if (a.db) {
        std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(path, a.db));
        if (store->Load(&reason)) return store;
    } else {
        reason = a.reason;
    }

    r.recovered = Salvage(path);
    if (a.busy) {
        // Another program holds the file: leave it as it is.
        problem("cannot be opened (" + reason + "); settings are kept in memory for this run");
        return nullptr;
    }
    std::error_code ec;
    bool present = fs::exists(fs::symlink_status(path, ec));
    if (!present) {
        problem("cannot be created (" + reason + "); settings are kept in memory for this run");
        return nullptr;
    }
    std::string moveReason;
    if (!MoveAside(path, &r.asidePath, &moveReason)) {
        problem("cannot be used (" + reason + ") nor moved aside (" + moveReason +
                "); settings are kept in memory for this run");
        return nullptr;
    }
    Attempt fresh = TryOpen(path);
    std::unique_ptr<SqliteSettingsStore> store;
    std::string freshReason = fresh.reason;
    if (fresh.db) {
        store.reset(new SqliteSettingsStore(path, fresh.db));
        if (!store->Load(&freshReason)) store.reset();
    }
    if (!store) {
        problem("cannot be used (" + reason + "), kept aside as " + r.asidePath +
                "; a fresh file cannot be made (" + freshReason +
                "); settings are kept in memory for this run");
        return nullptr;
    }
    std::string importReason;
    if (!store->Import(r.recovered, &importReason))
        problem("entries carried over from " + r.asidePath + " could not be written (" + importReason + ")");
    problem("cannot be used (" + reason + "); kept aside as " + r.asidePath + ", " +
            std::to_string(r.recovered.size()) + " readable entries carried over into a fresh store");
    return store;
}

SqliteSettingsStore::SqliteSettingsStore(std::string path, sqlite3* db) : m_path(std::move(path)), m_db(db) {}

SqliteSettingsStore::~SqliteSettingsStore() {
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    sqlite3_finalize(m_deleteAll);
    sqlite3_close_v2(m_db);
}

bool SqliteSettingsStore::Load(std::string* reason) {
    const char* upsert =
        "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
    int rc = sqlite3_prepare_v2(m_db, upsert, -1, &m_upsert, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(m_db, "DELETE FROM settings WHERE key = ?1", -1, &m_delete, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(m_db, "DELETE FROM settings", -1, &m_deleteAll, nullptr);
    if (rc != SQLITE_OK) {
        *reason = Reason(m_db, rc);
        return false;
    }
    Statement all(m_db, "SELECT key, type, value FROM settings");
    if (!all.Ok()) {
        *reason = Reason(m_db, all.Rc());
        return false;
    }
    while ((rc = sqlite3_step(all.Get())) == SQLITE_ROW) {
        std::string problem;
        if (auto e = RowToEntry(all.Get(), &problem))
            m_cache[e->key] = std::move(e->value);
        else
            Log::Warning("settings: " + m_path + ": " + problem + "; it reads as absent until written again");
    }
    if (rc != SQLITE_DONE) {
        *reason = Reason(m_db, rc);
        return false;
    }
    return true;
}

bool SqliteSettingsStore::Import(const std::vector<SettingEntry>& entries, std::string* reason) {
    if (entries.empty()) return true;
    for (const auto& e : entries) m_cache[e.key] = e.value;
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        *reason = sqlite3_errmsg(m_db);
        return false;
    }
    bool ok = true;
    for (const auto& e : entries) ok = Set(e.key, e.value) && ok;
    if (sqlite3_exec(m_db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK || !ok) {
        *reason = sqlite3_errmsg(m_db);
        return false;
    }
    return true;
}

bool SqliteSettingsStore::Run(sqlite3_stmt* statement, const char* what, const std::string* key) {
    int rc = sqlite3_step(statement);
    bool ok = rc == SQLITE_DONE;
    if (!ok)
        Log::Error("settings: " + m_path + ": could not " + what + (key ? " '" + *key + "'" : std::string()) +
                   ": " + Reason(m_db, rc));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (ok) DataFolder::NotifyWritten();
    return ok;
}

std::optional<SettingValue> SqliteSettingsStore::Find(const std::string& key) const {
    auto it = m_cache.find(key);
    if (it == m_cache.end()) return std::nullopt;
    return it->second;
}

bool SqliteSettingsStore::Set(const std::string& key, SettingValue value) {
    sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(m_upsert, 2, SettingTypeName(TypeOf(value)), -1, SQLITE_STATIC);
    if (auto* i = std::get_if<int>(&value))
        sqlite3_bind_int(m_upsert, 3, *i);
    else if (auto* f = std::get_if<float>(&value))
        sqlite3_bind_double(m_upsert, 3, *f);
    else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(m_upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    bool ok = Run(m_upsert, "write", &key);
    m_cache[key] = std::move(value);
    return ok;
}

bool SqliteSettingsStore::DeleteKey(const std::string& key) {
    sqlite3_bind_text(m_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    bool ok = Run(m_delete, "delete", &key);
    m_cache.erase(key);
    return ok;
}

bool SqliteSettingsStore::DeleteAll() {
    bool ok = Run(m_deleteAll, "delete every entry", nullptr);
    m_cache.clear();
    return ok;
}

std::vector<SettingEntry> SqliteSettingsStore::AllEntries() const {
    std::vector<SettingEntry> out;
    out.reserve(m_cache.size());
    for (const auto& [key, value] : m_cache) out.push_back({key, TypeOf(value), value});
    return out;
}

}  // namespace rf
