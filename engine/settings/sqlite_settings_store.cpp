#include "engine/settings/sqlite_settings_store.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <set>

#include "engine/log.h"
#include "engine/notice.h"
#include "engine/settings/data_folder.h"
#include "engine/settings/setting_codec.h"
#include "engine/time.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int','float','text')), value NOT NULL)";
constexpr const char* kCreateRejected =
    "CREATE TABLE IF NOT EXISTS settings_rejected(key TEXT NOT NULL, type TEXT, value, "
    "rejected_at TEXT NOT NULL)";
// The time is Unix time in milliseconds (the simulated clock headless), written as UTC.
constexpr const char* kKeepRejected =
    "INSERT INTO settings_rejected(key, type, value, rejected_at) "
    "SELECT key, type, value, strftime('%Y-%m-%dT%H:%M:%fZ', ?2 / 1000.0, 'unixepoch') FROM settings "
    "WHERE key = ?1";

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

// SQLite's own verdict that the bytes are not a sound database.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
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

StoredCell ColumnCell(sqlite3_stmt* s, int column) {
    StoredCell cell;
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_INTEGER:
            cell.storage = StoredCell::Storage::Integer;
            cell.integer = sqlite3_column_int64(s, column);
            break;
        case SQLITE_FLOAT:
            cell.storage = StoredCell::Storage::Real;
            cell.real = sqlite3_column_double(s, column);
            break;
        case SQLITE_TEXT:
            cell.storage = StoredCell::Storage::Text;
            cell.bytes = ColumnText(s, column);
            break;
        case SQLITE_BLOB:
            cell.storage = StoredCell::Storage::Blob;
            cell.bytes = ColumnText(s, column);
            break;
        default:
            break;
    }
    return cell;
}

// One row of (key, type, value) as an entry; a value of another kind than its
// type says is kept as what it holds (reads convert it where they can).
std::optional<SettingEntry> RowToEntry(sqlite3_stmt* s, std::string* problem) {
    std::string key = ColumnText(s, 0);
    auto value = DecodeStoredRow(ColumnText(s, 1), ColumnCell(s, 2));
    if (!value) {
        *problem = "entry '" + key + "' holds no value";
        return std::nullopt;
    }
    return SettingEntry{key, TypeOf(*value), std::move(*value)};
}

// Every row of the settings table; SQLITE_OK or the failing code.
int ReadRows(sqlite3* db, std::vector<SettingEntry>* out, const std::string& path) {
    Statement all(db, "SELECT key, type, value FROM settings");
    if (!all.Ok()) return all.Rc();
    int rc;
    while ((rc = sqlite3_step(all.Get())) == SQLITE_ROW) {
        std::string problem;
        if (auto e = RowToEntry(all.Get(), &problem))
            out->push_back(std::move(*e));
        else
            Log::Warning("settings: " + path + ": " + problem + "; it reads as absent until written again");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

struct Attempt {
    sqlite3* db = nullptr;
    bool damaged = false;
    bool busy = false;  // another process holds the file
    std::string reason;
};

// Opens the file read-write, held by this process alone, with the journal and
// the table in place.
Attempt TryOpen(const std::string& path) {
    Attempt a;
    sqlite3* db = nullptr;
    auto fail = [&](int rc, const std::string& why, bool damaged = false) {
        a.damaged = damaged || IsDamage(rc);
        a.busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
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
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "it is read-only");
    // Exclusive before the first read: the WAL index then lives in this
    // process's memory, so there is no -shm file and no lock call per write.
    rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, Reason(db, rc));

    std::vector<std::string> check;
    rc = QueryTexts(db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return fail(rc, Reason(db, rc));
    if (check.empty() || check[0] != "ok")
        return fail(SQLITE_CORRUPT,
                    "the database is damaged (" + (check.empty() ? "no check result" : check[0]) + ")");

    std::vector<std::string> columns;
    rc = QueryTexts(db, "SELECT name FROM pragma_table_info('settings')", &columns);
    if (rc != SQLITE_OK) return fail(rc, Reason(db, rc));
    if (columns.empty()) {
        // No settings table: a new file, or another program's database, which is not ours to change.
        std::vector<std::string> tables;
        rc = QueryTexts(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'settings_rejected' "
                            "ORDER BY name", &tables);
        if (rc != SQLITE_OK) return fail(rc, Reason(db, rc));
        if (!tables.empty()) {
            std::string found;
            for (auto& t : tables) found += (found.empty() ? "" : ", ") + t;
            return fail(SQLITE_ERROR, "it is another program's database (tables " + found + ")", true);
        }
    }
    if (!columns.empty() && columns != std::vector<std::string>{"key", "type", "value"}) {
        std::string found;
        for (auto& c : columns) found += (found.empty() ? "" : ", ") + c;
        return fail(SQLITE_ERROR,
                    "its settings table has the columns (" + found + "), not (key, type, value)", true);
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
    // The journal is moved into the file every 100 pages (SQLite's default, 1000, let a store
    // of a few pages keep a 4 MB journal) and cut back to 64 KB after each such move.
    rc = sqlite3_exec(db, "PRAGMA wal_autocheckpoint=100; PRAGMA journal_size_limit=65536", nullptr, nullptr,
                      nullptr);
    if (rc != SQLITE_OK) return fail(rc, Reason(db, rc));
    // Takes the write lock now and keeps it: a second copy of the game finds
    // the file busy at start instead of failing on its first write.
    const std::string takeLock = columns.empty()
                                     ? "BEGIN IMMEDIATE; " + std::string(kCreateTable) + "; COMMIT"
                                     : "BEGIN IMMEDIATE; COMMIT";
    rc = sqlite3_exec(db, takeLock.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = Reason(db, rc);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return fail(rc, why);
    }
    a.db = db;
    return a;
}

// A URI for sqlite3_open_v2 naming the file exactly, whatever its characters.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?" + query;
}

bool ReadUri(const std::string& uri, const std::string& path, std::vector<SettingEntry>* out,
             int access = SQLITE_OPEN_READONLY) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, access | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    std::vector<SettingEntry> rows;
    if (rc == SQLITE_OK) rc = ReadRows(db, &rows, path);
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) return false;
    *out = std::move(rows);
    return true;
}

// Reads a private copy of the file and its journal: a journal holds the
// newest commits, and reading it needs a folder that can be written.
bool ReadCopy(const std::string& path, std::vector<SettingEntry>* out) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "railfill-settings-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) return false;
    fs::path copy = fs::path(pattern) / "settings.sqlite3";
    bool ok = fs::copy_file(path, copy, ec);
    std::string wal = path + "-wal";
    if (ok && fs::is_regular_file(wal, ec)) ok = fs::copy_file(wal, copy.string() + "-wal", ec);
    if (ok) ok = ReadUri(FileUri(copy.string(), "mode=rw"), path, out, SQLITE_OPEN_READWRITE);
    fs::remove_all(pattern, ec);
    return ok;
}

// Every entry of a sound file that cannot be opened for writing, leaving it
// as it is: a private copy with its journal, then read-only in place, last
// the main file alone (immutable: no journal, no locks, nothing written).
bool ReadInPlace(const std::string& path, std::vector<SettingEntry>* out, std::string* note) {
    if (ReadCopy(path, out) || ReadUri(FileUri(path, "mode=ro"), path, out)) return true;
    if (ReadUri(FileUri(path, "immutable=1"), path, out)) {
        *note = "; changes not yet moved out of its journal could not be read";
        return true;
    }
    *note = "; nothing could be read from it";
    return false;
}

// Every entry that can still be read from a damaged file: table scans in both
// directions, then row by row through the key index, so a damaged page costs
// only the rows on it.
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
        if (ec) fs::remove_all(from, ec);
    }
    *aside = target;
    return true;
}

// SQLite gives each connection's page cache one bulk block, freed whenever
// the cache empties, which here happens after every write: malloc then hands
// the block back to the system and takes it again on the next write (two brk
// calls and fresh page faults per write). Pages taken one by one stay in
// malloc's free lists. Process-wide, so it only takes effect when it runs
// before SQLite's first use; later it is refused and changes nothing.
void KeepPageCacheInTheHeap() {
    static const int once = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    (void)once;
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& path, OpenReport* report) {
    OpenReport local;
    OpenReport& r = report ? *report : local;
    r = OpenReport{};
    auto problem = [&](LogLevel level, const std::string& text) {
        r.problems.push_back(path + ": " + text);
        Log::Write(level, "settings: " + r.problems.back());
    };

    KeepPageCacheInTheHeap();
    // A link could lead anywhere: the store is only ever written in the data folder itself.
    std::error_code linkError;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (!fs::is_symlink(fs::symlink_status(path + suffix, linkError))) continue;
        r.readOnly = true;
        problem(LogLevel::Warning, std::string(*suffix ? "its journal " + path + suffix + " " : "") +
                                       "is a symbolic link, which the game does not follow; progress cannot be "
                                       "saved, play goes on in memory and the link is left as it is");
        return nullptr;
    }
    Attempt a = TryOpen(path);
    if (a.db) {
        std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(path, a.db));
        int rc = store->Load(&a.reason);
        if (rc == SQLITE_OK) return store;
        a.damaged = IsDamage(rc);
    }

    std::error_code ec;
    if (!a.damaged) {
        auto status = fs::symlink_status(path, ec);
        if (ec && ec != std::errc::no_such_file_or_directory) {
            // The folder itself cannot be looked into (mode 000, say): the file may well be there.
            problem(LogLevel::Warning, "cannot be reached (" + ec.message() +
                                           "); progress cannot be saved, play goes on in memory");
            return nullptr;
        }
        if (!fs::exists(status)) {
            problem(LogLevel::Warning,
                    "cannot be created (" + a.reason + "); progress cannot be saved, play goes on in memory");
            return nullptr;
        }
        // Sound as far as anyone can tell: a full disk, an I/O error, a
        // read-only mount or a journal in the way is no reason to touch it.
        r.readOnly = true;
        r.busy = a.busy;
        std::string note;
        ReadInPlace(path, &r.recovered, &note);
        problem(LogLevel::Warning,
                "cannot be written (" + a.reason + "); " + std::to_string(r.recovered.size()) +
                    " stored values read" + note +
                    "; progress cannot be saved, play goes on in memory and the file is left as it is");
        return nullptr;
    }

    r.recovered = Salvage(path);
    std::string moveReason;
    if (!MoveAside(path, &r.asidePath, &moveReason)) {
        problem(LogLevel::Error, "cannot be used (" + a.reason + ") nor moved aside (" + moveReason +
                                     "); progress cannot be saved, play goes on in memory");
        return nullptr;
    }
    Attempt fresh = TryOpen(path);
    std::unique_ptr<SqliteSettingsStore> store;
    std::string freshReason = fresh.reason;
    if (fresh.db) {
        store.reset(new SqliteSettingsStore(path, fresh.db));
        if (store->Load(&freshReason) != SQLITE_OK) store.reset();
    }
    if (!store) {
        problem(LogLevel::Error, "cannot be used (" + a.reason + "), kept aside as " + r.asidePath +
                                     "; a fresh file cannot be made (" + freshReason +
                                     "); progress cannot be saved, play goes on in memory");
        return nullptr;
    }
    std::string importReason;
    if (!store->Import(r.recovered, &importReason))
        problem(LogLevel::Error,
                "entries carried over from " + r.asidePath + " could not be written (" + importReason + ")");
    problem(LogLevel::Error, "cannot be used (" + a.reason + "); kept aside as " + r.asidePath + ", " +
                                 std::to_string(r.recovered.size()) +
                                 " readable entries carried over into a fresh store");
    return store;
}

SqliteSettingsStore::SqliteSettingsStore(std::string path, sqlite3* db) : m_path(std::move(path)), m_db(db) {}

SqliteSettingsStore::~SqliteSettingsStore() {
    // The game's last chance to put the file level with what the player saw.
    Flush();
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    sqlite3_finalize(m_deleteAll);
    sqlite3_close_v2(m_db);
}

int SqliteSettingsStore::Load(std::string* reason) {
    const char* upsert =
        "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
    int rc = sqlite3_prepare_v2(m_db, upsert, -1, &m_upsert, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(m_db, "DELETE FROM settings WHERE key = ?1", -1, &m_delete, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(m_db, "DELETE FROM settings", -1, &m_deleteAll, nullptr);
    std::vector<SettingEntry> rows;
    if (rc == SQLITE_OK) rc = ReadRows(m_db, &rows, m_path);
    if (rc != SQLITE_OK) {
        *reason = Reason(m_db, rc);
        return rc;
    }
    for (auto& e : rows) m_cache[e.key] = std::move(e.value);
    return SQLITE_OK;
}

bool SqliteSettingsStore::Import(const std::vector<SettingEntry>& entries, std::string* reason) {
    if (entries.empty()) return true;
    bool ok = InTransaction("carry over the entries of the damaged file", [&] {
        bool all = true;
        for (const auto& e : entries) all = Write(e.key, e.value) && all;
        return all;
    });
    for (const auto& e : entries) m_cache[e.key] = e.value;
    if (!ok) *reason = m_reason;
    return ok;
}

bool SqliteSettingsStore::Failed(const std::string& what) {
    // Once per run: a disk that is nearly full lets a write that changes no
    // page succeed between failures, so a run of failures may come and go.
    if (!m_failureReported)
        Log::Error("settings: " + m_path + ": progress cannot be saved (could not " + what + ": " + m_reason +
                   "); play goes on in memory, and later failures are not reported one by one");
    m_failureReported = true;
    ++m_failedWrites;
    PlayerNotice::Show(kUnsavedNotice, "Progress cannot be saved right now; the game keeps trying");
    return false;
}

bool SqliteSettingsStore::Landed() {
    if (m_failedWrites > 0 && !HasUnwritten()) {
        Log::Info("settings: " + m_path + ": progress is saved again");
        PlayerNotice::Withdraw(kUnsavedNotice);
    }
    m_failedWrites = 0;
    DataFolder::NotifyWritten();
    return true;
}

bool SqliteSettingsStore::Step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) m_reason = Reason(m_db, rc);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool SqliteSettingsStore::Exec(const char* sql) {
    int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) m_reason = Reason(m_db, rc);
    return rc == SQLITE_OK;
}

bool SqliteSettingsStore::InTransaction(const std::string& what, const std::function<bool()>& body,
                                        const std::function<void()>& committed) {
    if (!Exec("BEGIN IMMEDIATE")) return Failed(what);
    if (body() && Exec("COMMIT")) {
        if (committed) committed();
        return Landed();
    }
    std::string reason = m_reason;
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_reason = reason;
    return Failed(what);
}

bool SqliteSettingsStore::Write(const std::string& key, const SettingValue& value) {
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
    return Step(m_upsert);
}

bool SqliteSettingsStore::KeepRejected(const std::string& key) {
    if (!Exec(kCreateRejected)) return false;
    Statement keep(m_db, kKeepRejected);
    if (!keep.Ok()) {
        m_reason = Reason(m_db, keep.Rc());
        return false;
    }
    sqlite3_bind_text(keep.Get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int64(keep.Get(), 2, WallClock::UtcNowMs());
    return Step(keep.Get());
}

void SqliteSettingsStore::ReportRejected(const std::string& key, const SettingValue& old,
                                         const SettingValue& value) {
    SettingType kind = TypeOf(value);
    Log::Warning("settings: " + m_path + ": '" + key + "' held " + DescribeSetting(old) + ", which is not " +
                 (kind == SettingType::Int     ? "an int"
                  : kind == SettingType::Float ? "a float"
                                               : "a text") +
                 "; the old row is kept in settings_rejected and replaced by " + DescribeSetting(value));
}

std::optional<SettingValue> SqliteSettingsStore::Find(const std::string& key) const {
    auto it = m_cache.find(key);
    if (it == m_cache.end()) return std::nullopt;
    return it->second;
}

bool SqliteSettingsStore::Set(const std::string& key, SettingValue value) {
    auto old = m_cache.find(key);
    bool rejects = old != m_cache.end() && TypeOf(old->second) != TypeOf(value) &&
                   !ConvertSetting(old->second, TypeOf(value));
    std::optional<SettingValue> rejected;
    if (rejects) rejected = old->second;
    m_cache[key] = value;
    if (HasUnwritten()) {
        Unwritten& u = m_unwritten[key];
        if (!u.rejected) u.rejected = std::move(rejected);
        u.value = std::move(value);
        return WriteUnwritten();
    }
    bool ok;
    if (rejected) {
        // The copy of the old row and its replacement land together or not at all.
        ok = InTransaction(
            "write '" + key + "'", [&] { return KeepRejected(key) && Write(key, value); },
            [&] { ReportRejected(key, *rejected, value); });
    } else {
        ok = Write(key, value) ? Landed() : Failed("write '" + key + "'");
    }
    if (!ok) m_unwritten[key] = Unwritten{std::move(value), std::move(rejected)};
    return ok;
}

bool SqliteSettingsStore::SetTogether(const std::vector<Change>& changes) {
    // Queued as unwritten values are, then written as they are: in one transaction.
    for (const auto& [key, value] : changes) {
        auto old = m_cache.find(key);
        Unwritten& u = m_unwritten[key];
        if (!u.rejected && old != m_cache.end() && TypeOf(old->second) != TypeOf(value) &&
            !ConvertSetting(old->second, TypeOf(value)))
            u.rejected = old->second;
        u.value = value;
        m_cache[key] = value;
    }
    return WriteUnwritten();
}

bool SqliteSettingsStore::DeleteKey(const std::string& key) {
    m_cache.erase(key);
    if (HasUnwritten()) {
        m_unwritten[key].value.reset();
        return WriteUnwritten();
    }
    sqlite3_bind_text(m_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (Step(m_delete)) return Landed();
    m_unwritten[key] = Unwritten{};
    return Failed("delete '" + key + "'");
}

bool SqliteSettingsStore::DeleteAll() {
    m_cache.clear();
    m_unwritten.clear();
    if (Step(m_deleteAll)) return Landed();
    m_clearUnwritten = true;
    return Failed("delete every entry");
}

bool SqliteSettingsStore::WriteUnwritten() {
    bool ok = InTransaction("write " + std::to_string(m_unwritten.size()) + " values not yet saved", [&] {
        if (m_clearUnwritten && !Step(m_deleteAll)) return false;
        for (const auto& [key, u] : m_unwritten) {
            if (!u.value) {
                sqlite3_bind_text(m_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                if (!Step(m_delete)) return false;
            } else if (u.rejected && !KeepRejected(key)) {
                return false;
            } else if (!Write(key, *u.value)) {
                return false;
            }
        }
        return true;
    }, [&] {
        for (const auto& [key, u] : m_unwritten)
            if (u.rejected && u.value) ReportRejected(key, *u.rejected, *u.value);
        m_unwritten.clear();
        m_clearUnwritten = false;
    });
    return ok;
}

bool SqliteSettingsStore::Flush() {
    if (!HasUnwritten()) return true;
    return WriteUnwritten();
}

std::vector<SettingEntry> SqliteSettingsStore::AllEntries() const {
    std::vector<SettingEntry> out;
    out.reserve(m_cache.size());
    for (const auto& [key, value] : m_cache) out.push_back({key, TypeOf(value), value});
    return out;
}

}  // namespace rf
