/*
 * Exercises the settings stores, the choice of data folder and the Prefs facade, mostly on real
 * files in temporary folders. One behaviour test runs on both the memory and the SQLite store
 * through a factory parameter. The SQLite tests then go round the store, using plain sqlite3 calls
 * or raw bytes to prepare a file or to check what was left on disk. An open store keeps its file
 * locked, so it has to be closed, by scope or reset, before anything else reads the file. The log
 * echo, clock, environment and write listener are shared by the whole process, so a test that
 * changes one has to set it back for the tests after it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/log.h"
#include "engine/settings/data_folder.h"
#include "engine/settings/memory_settings_store.h"
#include "engine/settings/prefs.h"
#include "engine/settings/sqlite_settings_store.h"
#include "engine/time.h"

using namespace rf;
namespace fs = std::filesystem;

namespace {

// A fresh folder for one test, deleted with its contents when the object goes. Declare it before a
// store that has a file inside it: locals are destroyed in reverse order, so the store then closes
// its file before the folder is removed.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "rf-settings-XXXXXX").string();
        // mkdtemp writes the final name over the six X's in place, so it needs the writable buffer
        // of pattern, not a literal.
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // With an error_code, a failed removal is ignored; the throwing overload would end the
        // program from inside a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }
};

// Gives the file's exact bytes, zero bytes included; a file that cannot be opened gives an empty
// string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so the file is flushed and closed by the time this returns and can be
// opened as a database straight away.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file the way any other client would; rows as "a|b|c".
std::vector<std::string> Query(const std::string& path, const std::string& sql) {
    // The create flag lets a test build a database from nothing. The path ":memory:" gives a new
    // empty database for each call, which is enough to evaluate an expression.
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    // It captures nothing, so it converts to the C callback sqlite3_exec expects; rows arrives
    // through the out pointer instead. Returning anything but 0 would stop the query.
    auto collect = [](void* out, int n, char** values, char**) {
        std::string row;
        // SQL NULL arrives as a null pointer and is printed as NULL, which keeps it apart from
        // empty text.
        for (int i = 0; i < n; ++i) row += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        return 0;
    };
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), collect, &rows, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    return rows;
}

using StoreFactory = std::function<std::unique_ptr<SettingsStore>(const TempDir&)>;

// One store implementation under test. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores. The factory is given the test's folder, which a store
// without a file can ignore.
struct Backend {
    const char* name;
    StoreFactory make;
};

class SettingsBackendTest : public ::testing::TestWithParam<Backend> {
protected:
    TempDir dir;
};

}  // namespace

// Runs once per backend, so both stores must agree on conversions, defaults and the order of
// entries.
TEST_P(SettingsBackendTest, KeepsEachKindAndReadsOtherKindsAsDefault) {
    auto store = GetParam().make(dir);
    EXPECT_TRUE(store->SetInt("Coins", -15));
    EXPECT_TRUE(store->SetFloat("Volume", 0.25f));
    EXPECT_TRUE(store->SetString("UserName", "Ann"));

    EXPECT_EQ(store->GetInt("Coins", 7), -15);
    EXPECT_FLOAT_EQ(store->GetFloat("Volume", 7), 0.25f);
    EXPECT_EQ(store->GetString("UserName", "x"), "Ann");
    // Missing keys, and kinds that do not convert without loss, give the caller's default.
    EXPECT_EQ(store->GetInt("Missing", 42), 42);
    EXPECT_EQ(store->GetInt("UserName", 3), 3);
    // 0.25 has no exact int, so the default 4 comes back rather than a rounded 0.
    EXPECT_EQ(store->GetInt("Volume", 4), 4);
    // Kinds that convert exactly are read as the kind asked.
    EXPECT_FLOAT_EQ(store->GetFloat("Coins", 5), -15);
    EXPECT_EQ(store->GetString("Coins", "d"), "-15");

    // A write replaces the kind as well as the value.
    store->SetString("Coins", "many");
    EXPECT_EQ(store->GetInt("Coins", 1), 1);
    EXPECT_EQ(store->GetString("Coins"), "many");

    // Entries come sorted by key, not in order of writing: Volume was written before UserName but
    // stands after it. Coins was written twice and still counts as one entry.
    auto all = store->AllEntries();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "Coins");
    EXPECT_EQ(all[0].type, SettingType::Text);
    EXPECT_EQ(all[1].key, "UserName");
    EXPECT_EQ(all[2].key, "Volume");
    EXPECT_EQ(all[2].type, SettingType::Float);

    EXPECT_TRUE(store->HasKey("Volume"));
    store->DeleteKey("Volume");
    EXPECT_FALSE(store->HasKey("Volume"));
    EXPECT_FLOAT_EQ(store->GetFloat("Volume", 9), 9);
    store->DeleteAll();
    EXPECT_TRUE(store->AllEntries().empty());
    EXPECT_FALSE(store->HasKey("Coins"));
}

INSTANTIATE_TEST_SUITE_P(
    Backends, SettingsBackendTest,
    ::testing::Values(Backend{"Memory",
                              [](const TempDir&) { return std::make_unique<MemorySettingsStore>(); }},
                      Backend{"Sqlite",
                              [](const TempDir& d) -> std::unique_ptr<SettingsStore> {
                                  return SqliteSettingsStore::Open(d.File("settings.sqlite3"));
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

// The inner scope ends the store before Query looks at the file, since another connection is
// refused even a read while the store is open.
TEST(SqliteSettings, FileIsPlainSqliteWithTheDocumentedTable) {
    TempDir dir;
    std::string path = dir.File("settings.sqlite3");
    {
        auto store = SqliteSettingsStore::Open(path);
        ASSERT_TRUE(store);
        store->SetInt("LevelNum", 3);
        store->SetFloat("Volume", 0.5f);
        store->SetString("UserName", "");
        // The game holds the file alone while it runs: no shared index, other clients wait.
        EXPECT_FALSE(fs::exists(path + "-shm"));
        // Opening succeeds even on a locked file because SQLite does not read it until the first
        // statement; the lock shows up as SQLITE_BUSY in the select.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, "select * from settings", nullptr, nullptr, nullptr), SQLITE_BUSY);
        sqlite3_close(other);
    }
    // The empty UserName must be stored as empty text: a NULL would print as "NULL|null" here.
    EXPECT_EQ(
        Query(path, "select key,type,value,typeof(value) from settings order by key"),
        (std::vector<std::string>{"LevelNum|int|3|integer", "UserName|text||text", "Volume|float|0.5|real"}));
    // WAL mode is recorded in the database file itself, so a new connection still reports it after
    // the store has closed.
    EXPECT_EQ(Query(path, "pragma journal_mode"), (std::vector<std::string>{"wal"}));
    // The value column has no declared type, so SQLite converts nothing on insert; this is what
    // lets integer, real and text sit side by side in the query above.
    EXPECT_EQ(
        Query(path, "select sql from sqlite_master where name='settings'"),
        (std::vector<std::string>{"CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL "
                                  "CHECK (type IN ('int','float','text')), value NOT NULL)"}));
}

TEST(SqliteSettings, SurvivesCloseAndReopenWithAnyText) {
    TempDir dir;
    std::string path = dir.File("settings.sqlite3");
    // Used both as key and as value: text pasted into the SQL unescaped would break the statement
    // or drop the table.
    const std::string tricky = "it's'); DROP TABLE settings; --";
    // The length is given because the literal holds a zero byte, where the constructor without a
    // length would stop.
    const std::string binary("a\0b|\xE4\xB8\xAD", 6);
    {
        auto store = SqliteSettingsStore::Open(path);
        store->SetInt("Coins", 2147483647);
        // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
        // its negation would have a wider type.
        store->SetInt("Points", -2147483647 - 1);
        store->SetString(tricky, tricky);
        store->SetString("Bytes", binary);
        store->SetFloat("Volume", 0.1f);
        store->SetInt("Gone", 1);
        store->DeleteKey("Gone");
    }
    auto store = SqliteSettingsStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Coins"), 2147483647);
    EXPECT_EQ(store->GetInt("Points"), -2147483647 - 1);
    EXPECT_EQ(store->GetString(tricky), tricky);
    EXPECT_EQ(store->GetString("Bytes"), binary);
    // Exact equality is right here: every float fits a double without loss, so 0.1f comes back
    // from SQLite's 8-byte real unchanged.
    EXPECT_EQ(store->GetFloat("Volume"), 0.1f);
    EXPECT_FALSE(store->HasKey("Gone"));
    // Coins, Points, the tricky key, Bytes and Volume; the deleted Gone must not return after
    // reopening.
    EXPECT_EQ(store->AllEntries().size(), 5u);
}

// A child process writes, reports over a pipe and is then killed, so its store never gets to
// close. What the parent reads afterwards must therefore have reached the file with each write.
TEST(SqliteSettings, KilledProcessLosesNothingWritten) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "wasm has no fork: a killed process cannot be shown there";
#endif
    TempDir dir;
    std::string path = dir.File("settings.sqlite3");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves only through _exit or the kill; returning from here would have it run the
    // remaining tests a second time.
    if (child == 0) {
        Log::SetEcho(false);
        auto store = SqliteSettingsStore::Open(path);
        for (int i = 0; i < 50; ++i) store->SetInt("Coins", i);
        store->SetString("UserName", "Bo");
        char c = 1;
        // The byte goes out only after the last write has returned, so the parent cannot kill the
        // child halfway through the writes it is about to check.
        if (write(ready[1], &c, 1) != 1) _exit(3);
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting until the child is really gone matters: its file locks are released only when it
    // ends, and the store opened below needs the file.
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
    // Shows that the child died from the signal and did not leave through one of its _exit calls.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = SqliteSettingsStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Coins"), 49);
    EXPECT_EQ(store->GetString("UserName"), "Bo");
}

// Rows another program left: each is read as the kind the game asks for when
// it converts exactly; otherwise the default is used, and the write that
// replaces the row first copies it to settings_rejected and names the key.
TEST(SqliteSettings, StoredValuesOfAnotherKind) {
    // One stored row and what must become of it. The type label and the SQL literal are set
    // separately, so that label and value can disagree.
    struct Case {
        const char* type;
        const char* value;  // an SQL literal
        int read;           // GetInt with default 1
        bool rejected;      // the write-back of `read` keeps the old row
    };
    // The value decides, not the label: text '37', real 37.0 and the blob x'3337', whose two bytes
    // spell "37", all read as 37. A fraction, a leading space, or a number beyond int such as
    // 4294967296 gives the default 1. For the row "bool" 1 the value equals the default, so only
    // the rejected flag shows that it was converted.
    const Case cases[] = {
        {"int", "37", 37, false},      {"text", "'37'", 37, false},
        {"int", "'37'", 37, false},    {"int", "37.0", 37, false},
        {"bool", "1", 1, false},       {"int", "'-2147483648'", -2147483647 - 1, false},
        {"int", "37.5", 1, true},      {"int", "'37.5'", 1, true},
        {"int", "' 37'", 1, true},     {"int", "'lots'", 1, true},
        {"bool", "'true'", 1, true},   {"int", "4294967296", 1, true},
        {"int", "x'3337'", 37, false}, {"float", "1e300", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        TempDir dir;
        std::string path = dir.File("settings.sqlite3");
        // Created without the store's CHECK on type, which would refuse the "bool" rows.
        Query(path,
              "create table settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)");
        Query(path, std::string("insert into settings values('LevelNum','") + c.type + "'," + c.value + ")");
        LogCapture log;
        WallClock::SetSimulated(1714564800123);  // 2024-05-01 12:00:00.123 UTC
        {
            auto store = SqliteSettingsStore::Open(path);
            ASSERT_TRUE(store);
            EXPECT_EQ(store->GetInt("LevelNum", 1), c.read);
            // Writes back whatever was read. For a convertible row this only changes the label to
            // int; for the others it puts the default 1 over the old value, which is the moment
            // the old row has to be kept.
            EXPECT_TRUE(store->SetInt("LevelNum", store->GetInt("LevelNum", 1)));
        }
        WallClock::UseHostClock();
        EXPECT_EQ(Query(path, "select type, value from settings"),
                  (std::vector<std::string>{"int|" + std::to_string(c.read)}));
        // The table for rejected rows is looked up first, because in the cases that reject nothing
        // it may not exist, and selecting from it would fail inside Query.
        auto kept =
            Query(path, "select count(*) from sqlite_master where name = 'settings_rejected'")[0] == "1"
                ? Query(path, "select key, type, quote(value), rejected_at from settings_rejected")
                : std::vector<std::string>{};
        if (c.rejected) {
            // SQLite itself quotes the literal for the expected text, so values such as 1e300 are
            // compared in its own notation and not in a guessed one.
            EXPECT_EQ(
                kept,
                (std::vector<std::string>{std::string("LevelNum|") + c.type + "|" +
                                          Query(":memory:", std::string("select quote(") + c.value + ")")[0] +
                                          "|2024-05-01T12:00:00.123Z"}));
            EXPECT_EQ(log.Count("'LevelNum' held"), 1);
        } else {
            EXPECT_TRUE(kept.empty());
            EXPECT_EQ(log.Count("'LevelNum' held"), 0);
        }
    }
}

// The host's clock in a zone far from UTC: the kept row's time is still UTC, as its "Z" says.
TEST(SqliteSettings, RejectedAtIsUtcWhateverTheZone) {
    TempDir dir;
    std::string path = dir.File("settings.sqlite3");
    Query(path, "create table settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)");
    Query(path, "insert into settings values('UserName','text','Ann')");
    const char* zone = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer getenv returned; afterwards
    // zone only tells whether TZ was set at all.
    std::string saved = zone ? zone : "";
    setenv("TZ", "Asia/Tokyo", 1);  // UTC+9, no summer time
    // Makes the C library take up the new TZ for its local time conversions.
    tzset();
    WallClock::UseHostClock();
    {
        LogCapture log;
        auto store = SqliteSettingsStore::Open(path);
        ASSERT_TRUE(store);
        // "Ann" does not convert to an int, so this write moves the old row to settings_rejected
        // and stamps it with the time.
        EXPECT_TRUE(store->SetInt("UserName", 5));
    }
    if (zone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    // julianday('now') is in UTC and counts days, so the factor 86400 gives seconds. Tokyo local
    // time marked "Z" would be 9 hours, or 32400 seconds, off and fail the limit of 60.
    auto late = Query(path, "select abs(julianday('now') - julianday(rejected_at)) * 86400 < 60 "
                            "from settings_rejected");
    EXPECT_EQ(late, std::vector<std::string>{"1"}) << Query(path, "select rejected_at from settings_rejected")[0];
}

namespace {
// One way to spoil a settings file. It is called with a path where nothing exists yet and must
// leave a file there that the store cannot use.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
};

class SqliteDamagedFileTest : public ::testing::TestWithParam<Damage> {};
}  // namespace

// For each kind of damage, Open must still return a working store, report one problem and keep the
// old file byte for byte under another name. The bytes are read before Open, since afterwards the
// path belongs to the fresh store.
TEST_P(SqliteDamagedFileTest, IsReportedKeptAsideAndReplacedByAFreshStore) {
    TempDir dir;
    std::string path = dir.File("settings.sqlite3");
    GetParam().apply(path);
    std::string before = ReadBytes(path);

    LogCapture log;
    SqliteSettingsStore::OpenReport report;
    auto store = SqliteSettingsStore::Open(path, &report);
    ASSERT_TRUE(store);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].find(path + ": cannot be used ("), std::string::npos) << report.problems[0];
    EXPECT_TRUE(log.Contains(path));
    EXPECT_EQ(report.asidePath, path + ".corrupt-1");
    EXPECT_TRUE(ReadBytes(report.asidePath) == before) << "the aside copy differs from the damaged file";

    store->SetInt("LevelNum", 4);
    // Closes the store first, so that the next line can open the file and show that the value was
    // saved.
    store.reset();
    EXPECT_EQ(SqliteSettingsStore::Open(path)->GetInt("LevelNum"), 4);
}

INSTANTIATE_TEST_SUITE_P(Damages, SqliteDamagedFileTest,
                         ::testing::Values(Damage{"Garbage",
                                                  [](const std::string& p) {
                                                      WriteBytes(p, std::string(3000, '\x5a'));
                                                  }},
                                           Damage{"TruncatedHeader",
                                                  [](const std::string& p) {
                                                      // The store is a temporary and closes at the end of
                                                      // this statement, so the whole file is there to be
                                                      // cut. Fifty bytes is half of SQLite's 100-byte
                                                      // header.
                                                      SqliteSettingsStore::Open(p)->SetInt("Coins", 5);
                                                      WriteBytes(p, ReadBytes(p).substr(0, 50));
                                                  }},
                                           Damage{"ForeignTable",
                                                  [](const std::string& p) {
                                                      // A valid SQLite file this time, but its settings
                                                      // table lacks the key, type and value columns the
                                                      // store works with.
                                                      sqlite3* db;
                                                      sqlite3_open(p.c_str(), &db);
                                                      sqlite3_exec(db, "create table settings(name, data)",
                                                                   nullptr, nullptr, nullptr);
                                                      sqlite3_close(db);
                                                  }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteSettings, SecondDamagedFileGoesToTheNextFreeName) {
    TempDir dir;
    std::string path = dir.File("settings.sqlite3");
    Log::SetEcho(false);
    WriteBytes(path, std::string(2048, 'x'));
    // Moves the first damaged file aside and closes the fresh store at once, so that the path can
    // be overwritten with a second one.
    SqliteSettingsStore::Open(path).reset();
    WriteBytes(path, std::string(2048, 'y'));
    SqliteSettingsStore::OpenReport report;
    ASSERT_TRUE(SqliteSettingsStore::Open(path, &report));
    Log::SetEcho(true);
    EXPECT_EQ(report.asidePath, path + ".corrupt-2");
    // The different fill letters show that the second rescue did not overwrite the first copy.
    EXPECT_TRUE(ReadBytes(path + ".corrupt-1") == std::string(2048, 'x'));
}

// Damages a single page of a real store and works out from the raw bytes which rows it held.
// Exactly those must be missing afterwards, and the others must be carried into the new file.
TEST(SqliteSettings, ReadableRowsOfADamagedFileAreCarriedOver) {
    TempDir dir;
    std::string path = dir.File("settings.sqlite3");
    const int rows = 400;
    // Each value is unique and has a delimiter at both ends of its number, so a byte search for
    // row 20 cannot hit row 200. At about 160 bytes each, 400 values take over 60000 bytes and so
    // spread over many pages.
    auto valueOf = [](int i) {
        return "value-" + std::to_string(i) + "-" + std::string(150, 'a' + i % 26) + "#";
    };
    {
        auto store = SqliteSettingsStore::Open(path);
        for (int i = 0; i < rows; ++i) store->SetString("key" + std::to_string(i), valueOf(i));
    }
    // Break the table page that holds row 200: its rows are lost, every other row must survive.
    std::string bytes = ReadBytes(path);
    const size_t pageSize = 4096;
    size_t at = bytes.find(valueOf(200));
    ASSERT_NE(at, std::string::npos);
    // Integer division rounds down to the start of the page: offset 10000 gives 10000 / 4096 = 2,
    // so 8192.
    size_t page = at / pageSize * pageSize;
    // Copied before the damage, because this page's content later decides which rows count as
    // lost.
    std::string damaged = bytes.substr(page, pageSize);
    // A b-tree page starts with its header, whose first byte gives the page type; 0x7f is no valid
    // type, so SQLite cannot read the page although the values further on are untouched.
    for (size_t i = 0; i < 16; ++i) bytes[page + i] = '\x7f';
    WriteBytes(path, bytes);

    Log::SetEcho(false);
    SqliteSettingsStore::OpenReport report;
    auto store = SqliteSettingsStore::Open(path, &report);
    Log::SetEcho(true);
    ASSERT_TRUE(store);
    EXPECT_FALSE(report.asidePath.empty());
    int lost = 0;
    for (int i = 0; i < rows; ++i) {
        std::string key = "key" + std::to_string(i);
        bool onBrokenPage = damaged.find(valueOf(i)) != std::string::npos;
        if (onBrokenPage) {
            ++lost;
            EXPECT_FALSE(store->HasKey(key)) << key;
        } else {
            EXPECT_EQ(store->GetString(key), valueOf(i)) << key;
        }
    }
    // Without a lost row the loop would have shown nothing about damage.
    EXPECT_GT(lost, 0);
    EXPECT_EQ(report.recovered.size(), static_cast<size_t>(rows - lost));
    EXPECT_NE(report.problems.back().find(std::to_string(rows - lost) + " readable entries carried over"),
              std::string::npos);
    store.reset();
    // Counts again after reopening, so the carried entries must be in the new file and not just in
    // the store's memory.
    EXPECT_EQ(SqliteSettingsStore::Open(path)->AllEntries().size(), static_cast<size_t>(rows - lost));
}

TEST(DataFolderTest, DefaultFollowsXdgThenHome) {
    // Copied into strings at once, since the setenv calls below may invalidate what getenv
    // returned.
    std::string savedXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", "/home/ann", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(DataFolder::Default(), "/data/xdg/railfill");
    // A relative XDG_DATA_HOME is treated as if it were not set.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(DataFolder::Default(), "/home/ann/.local/share/railfill");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::Default(), "/home/ann/.local/share/railfill");
    EXPECT_EQ(DataFolder::Resolve("/tmp/d"), "/tmp/d");
    EXPECT_EQ(DataFolder::Resolve(""), "/home/ann/.local/share/railfill");
    // An empty saved text stands for a variable that was not set, so it is removed again.
    if (savedXdg.empty())
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}

TEST(DataFolderTest, OpenCreatesTheFolderOrFallsBackToMemory) {
    TempDir dir;
    SettingsOpenReport report;
    // Neither a nor b exists yet, so both levels have to be created.
    auto store = OpenSettingsStore(dir.File("a/b"), &report);
    EXPECT_TRUE(report.persistent);
    EXPECT_TRUE(report.problems.empty());
    store->SetInt("LevelNum", 2);
    EXPECT_TRUE(fs::exists(dir.File("a/b/settings.sqlite3")));

    // A file stands where the folder should be: play goes on in memory.
    WriteBytes(dir.File("blocked"), "x");
    LogCapture log;
    // The report from the first call is passed in again, so persistent has to be switched back to
    // false.
    auto fallback = OpenSettingsStore(dir.File("blocked"), &report);
    ASSERT_TRUE(fallback);
    EXPECT_FALSE(report.persistent);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].find(dir.File("blocked")), std::string::npos);
    EXPECT_TRUE(fallback->SetInt("LevelNum", 3));
    EXPECT_EQ(fallback->GetInt("LevelNum"), 3);
}

// Prefs takes ownership of the store it is given and passes calls on to it. Replacing the store
// carries nothing over, which is why Coins is gone at the end; an empty memory store stays in use
// after this test.
TEST(PrefsTest, FacadeServesTheStoreInUse) {
    auto first = std::make_unique<MemorySettingsStore>();
    first->SetInt("Coins", 9);
    Prefs::Use(std::move(first));
    EXPECT_EQ(Prefs::GetInt("Coins"), 9);
    Prefs::SetString("UserName", "Cy");
    EXPECT_EQ(Prefs::Store().GetString("UserName"), "Cy");
    Prefs::Use(std::make_unique<MemorySettingsStore>());
    EXPECT_FALSE(Prefs::HasKey("Coins"));
}

// The web build copies the data folder to browser storage from this call, so it must
// come after every committed write and only then.
TEST(SqliteSettings, EveryCommittedWriteTellsTheDataFolderListener) {
    TempDir dir;
    auto store = SqliteSettingsStore::Open(dir.File("settings.sqlite3"));
    ASSERT_TRUE(store);
    int told = 0;
    DataFolder::SetWriteListener([&] { ++told; });
    // The order matters: by the time "delete all" runs, the only key has been deleted, so even
    // clearing an empty store must notify once.
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"set", [&] { store->Set("coins", 5); }},
        {"set again", [&] { store->Set("coins", 6); }},
        {"delete", [&] { store->DeleteKey("coins"); }},
        {"delete all", [&] { store->DeleteAll(); }},
    };
    for (const auto& [what, write] : writes) {
        int before = told;
        write();
        EXPECT_EQ(told, before + 1) << what;
    }
    store->Find("coins");
    store->AllEntries();
    EXPECT_EQ(told, 4) << "reads write nothing";
    // The listener holds a reference to the local told, so it must be removed before this function
    // returns.
    DataFolder::SetWriteListener(nullptr);
}
