// Smaller faults around the data folder: another program's database given as the store, links
// out of the folder, a journal that would grow without end, and an analytics line cut short.
#include <sys/resource.h>

#include "engine/json.h"
#include "engine/settings/data_folder.h"
#include "sdk/analytics/EventLog.h"
#include "tests/reliability/StoreFixture.h"

using namespace rf;
using namespace rf::reliability;

namespace {

// These tests put a fault in place, run the real settings store or event log over it, then judge
// the result by raw file bytes, file sizes, captured log lines or the lines held in memory.
// EventLog is reached through static calls, so its folder and lines outlast a single test. Tests
// that point it at a folder therefore set the folder again before they end, and the last test
// clears the lines before and after counting.
TEST(SmallFaults, AnotherProgramsDatabaseIsMovedAsideUntouched) {
    TempDir dir;
    std::string path = dir.File("settings.sqlite3");
    Query(path, "create table notes(id integer primary key, body text); insert into notes(body) values ('mine')");
    const std::string bytes = ReadBytes(path);
    LogCapture log;
    SqliteSettingsStore::OpenReport report;
    auto store = SqliteSettingsStore::Open(path, &report);
    ASSERT_TRUE(store) << "a fresh store takes its place";
    EXPECT_EQ(report.asidePath, path + ".corrupt-1");
    EXPECT_EQ(ReadBytes(report.asidePath), bytes) << "not a byte of the other program's file changed";
    EXPECT_FALSE(fs::exists(report.asidePath + "-wal"));
    EXPECT_EQ(log.Count("it is another program's database (tables notes)"), 1);
}

TEST(SmallFaults, LinksOutOfTheDataFolderAreNotFollowed) {
    TempDir dir, elsewhere;
    fs::create_directories(dir.path / "data");
    std::string outside = elsewhere.File("victim");
    WriteBytes(outside, "not the game's\n");
    for (const char* name : {"settings.sqlite3", "settings.sqlite3-wal", "analytics.jsonl"}) {
        SCOPED_TRACE(name);
        fs::path data = dir.path / ("data-" + std::string(name));
        fs::create_directories(data);
        fs::create_symlink(outside, data / name);
        LogCapture log;
        SettingsOpenReport report;
        // The store is used without a null check, so the opening has to return one even when the
        // settings file is a link.
        auto store = OpenSettingsStore(data.string(), &report);
        store->SetInt("LevelNum", 2);
        EventLog::SetDataFolder(data.string());
        EventLog::Append(Json{{"kind", "test"}});
        EventLog::Clear();
        EventLog::SetDataFolder("");
        EXPECT_EQ(ReadBytes(outside), "not the game's\n");
        EXPECT_TRUE(fs::is_symlink(data / name)) << "the link is left as it is";
        // A linked analytics file costs only the analytics, while a linked store or journal stops
        // the settings from being persistent.
        if (std::string(name) == "analytics.jsonl") {
            EXPECT_TRUE(report.persistent);
            EXPECT_EQ(log.Count("it is a symbolic link, which the game does not follow"), 1);
        } else {
            EXPECT_FALSE(report.persistent);
            EXPECT_EQ(log.Count("is a symbolic link, which the game does not follow"), 1);
        }
    }
}

TEST(SmallFaults, TheJournalStaysNearTheStoresSize) {
    TempDir dir;
    std::string path = dir.File("settings.sqlite3");
    auto store = SqliteSettingsStore::Open(path);
    ASSERT_TRUE(store);
    WriteProfile(*store);
    // The same row is replaced each time, so the data hardly grows, but each commit appends to the
    // journal. At 4096 bytes a page, 3000 commits would reach about 12 MB if its space were never
    // reused.
    for (int i = 0; i < 3000; ++i) store->SetInt("Coins", i);
    EXPECT_LT(fs::file_size(path + "-wal"), 512u * 1024) << "the journal grew to " << fs::file_size(path + "-wal");
}

TEST(SmallFaults, AnalyticsLinesAreWholeOrAbsent) {
    TempDir dir;
    std::string log = dir.File("analytics.jsonl");
    // A kill mid-write left half a line.
    WriteBytes(log, "{\"kind\":\"a\"}\n{\"kind\":\"b\",\"val");
    EventLog::SetDataFolder(dir.path.string());
    EventLog::Append(Json{{"kind", "c"}});
    // The disk fills up in the middle of the next line (the file may grow by 5 bytes more): the
    // part that went out is taken back.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills the process; ignored, the write past the limit fails with
        // an error instead.
        signal(SIGXFSZ, SIG_IGN);
        // Lines a and c take 13 bytes each, so the limit is 26 + 5 = 31 and line d is cut after 5
        // bytes.
        rlim_t limit = static_cast<rlim_t>(fs::file_size(log) + 5);
        rlimit r{limit, limit};
        setrlimit(RLIMIT_FSIZE, &r);
        Log::SetEcho(false);
        EventLog::Append(Json{{"kind", "d"}});
        // The exit code carries the verdict to the parent, and _exit skips the destructors of
        // objects the parent still uses.
        _exit(fs::file_size(log) == limit - 5 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the cut-short line stayed in the file";
    EventLog::Append(Json{{"kind", "e"}});
    EventLog::Clear();
    EventLog::SetDataFolder("");
    EXPECT_EQ(ReadBytes(log), "{\"kind\":\"a\"}\n{\"kind\":\"c\"}\n{\"kind\":\"e\"}\n");
}

TEST(SmallFaults, TheInMemoryAnalyticsHistoryIsBounded) {
    EventLog::SetDataFolder("");
    EventLog::Clear();
    for (int i = 0; i < 20000; ++i) EventLog::Append(Json{{"n", i}});
    EXPECT_LE(EventLog::Lines().size(), 4096u);
    EXPECT_EQ(EventLog::Lines().back()["n"], 19999);
    EventLog::Clear();
}

}  // namespace
