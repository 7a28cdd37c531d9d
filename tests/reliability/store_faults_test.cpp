// The settings store against damaged files and a failing file system: each
// fault is set up on the profile an earlier run left, then the game's own
// opening (OpenSettingsStore) runs, reads the profile and writes on. What must
// hold: a sound file is never moved aside or changed when it cannot be
// written, every value that can be read is carried, one warning says that
// progress cannot be saved (not one per write), and a damaged file is kept
// aside byte for byte while play goes on in a fresh store.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/settings/data_folder.h"
#include "tests/reliability/FaultyFiles.h"
#include "tests/reliability/StoreFixture.h"

using namespace rf;
using namespace rf::reliability;

namespace {

enum class Outcome {
    Saved,       // the file is written as usual
    Unsaved,     // play goes on in memory; the folder is left exactly as it was
    MovedAside,  // the file is kept aside unchanged and a fresh one is used
};

enum class Carried { All, None };

struct Fault {
    const char* name;
    std::function<void(const TempDir&, const std::string& path)> prepare;
    std::function<FaultyFiles::Faults(const TempDir&, const std::string& path)> faults;
    Outcome outcome;
    Carried carried;
};

FaultyFiles::Faults NoFaults(const TempDir&, const std::string&) {
    return {};
}
FaultyFiles::Faults ReadOnlyMount(const TempDir& d, const std::string&) {
    return {d.path.string() + "/", {}, -1};
}
FaultyFiles::Faults FullDisk(const TempDir&, const std::string&) {
    return {"", {}, 0};
}
FaultyFiles::Faults WalDenied(const TempDir&, const std::string& p) {
    return {"", {p + "-wal"}, -1};
}

void Closed(const TempDir&, const std::string& p) {
    LeaveClosedStore(p);
}
void Killed(const TempDir&, const std::string& p) {
    LeaveKilledStore(p);
}

const Fault kFaults[] = {
    {"ReadOnlyMountAfterAKill", Killed, ReadOnlyMount, Outcome::Unsaved, Carried::All},
    {"ReadOnlyMount", Closed, ReadOnlyMount, Outcome::Unsaved, Carried::All},
    {"FullDiskAfterAKill", Killed, FullDisk, Outcome::Unsaved, Carried::All},
    {"FullDisk", Closed, FullDisk, Outcome::Unsaved, Carried::All},
    {"UnwritableJournalAfterAKill", Killed, WalDenied, Outcome::Unsaved, Carried::All},
    {"JournalIsAFolder",
     [](const TempDir&, const std::string& p) {
         LeaveClosedStore(p);
         fs::create_directory(p + "-wal");
     },
     NoFaults, Outcome::Unsaved, Carried::All},
    {"StoreIsAFolder", [](const TempDir&, const std::string& p) { fs::create_directory(p); }, NoFaults,
     Outcome::Unsaved, Carried::None},
    // The game keeps its index in memory, so nothing in the shared-memory file's place stops it.
    {"SharedMemoryFileIsAFolder",
     [](const TempDir&, const std::string& p) {
         LeaveClosedStore(p);
         fs::create_directory(p + "-shm");
     },
     NoFaults, Outcome::Saved, Carried::All},
    {"ValuesOfAnotherKind",
     [](const TempDir&, const std::string& p) {
         LeaveClosedStore(p);
         Query(p,
               "update settings set type = 'text', value = '' || value where key in ('Coins', 'LevelNum')");
         Query(p, "update settings set type = 'bool' where key = 'UserName'");
     },
     NoFaults, Outcome::Saved, Carried::All},
    {"RandomBytes",
     [](const TempDir&, const std::string& p) {
         std::mt19937 random(17);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(random());
         WriteBytes(p, bytes);
     },
     NoFaults, Outcome::MovedAside, Carried::None},
    {"TruncatedToItsHeader",
     [](const TempDir&, const std::string& p) {
         LeaveClosedStore(p);
         WriteBytes(p, ReadBytes(p).substr(0, 60));
     },
     NoFaults, Outcome::MovedAside, Carried::None},
    {"TruncatedToItsFirstPage",
     [](const TempDir&, const std::string& p) {
         LeaveClosedStore(p);
         WriteBytes(p, ReadBytes(p).substr(0, 4096));
     },
     NoFaults, Outcome::MovedAside, Carried::None},
    {"AnotherProgramsTable",
     [](const TempDir&, const std::string& p) { Query(p, "create table settings(name, data)"); }, NoFaults,
     Outcome::MovedAside, Carried::None},
};

class StoreFaultTest : public ::testing::TestWithParam<Fault> {};

}  // namespace

TEST_P(StoreFaultTest, KeepsWhatIsStoredAndWarnsOnce) {
    const Fault& fault = GetParam();
    TempDir dir;
    std::string path = DataFolder::SettingsPath(dir.path.string());
    fault.prepare(dir, path);
    auto before = Snapshot(dir.path);

    LogCapture log;
    SettingsOpenReport report;
    {
        FaultyFiles faulty(fault.faults(dir, path));
        auto store = OpenSettingsStore(dir.path.string(), &report);
        ASSERT_TRUE(store);
        for (const auto& e : StoredProfile()) {
            auto v = store->FindAs(e.key, e.type);
            if (fault.carried == Carried::All) {
                ASSERT_TRUE(v) << e.key;
                EXPECT_TRUE(*v == e.value) << e.key;
            } else {
                EXPECT_FALSE(v) << e.key;
            }
        }
        // Play goes on: every write reads back, whether or not it reaches the file.
        for (int i = 1; i <= 20; ++i) store->SetInt("Coins", 250 + i);
        EXPECT_EQ(store->GetInt("Coins"), 270);
    }

    int warnings = log.Count("progress cannot be saved");
    switch (fault.outcome) {
        case Outcome::Saved:
            EXPECT_TRUE(report.persistent);
            EXPECT_EQ(warnings, 0);
            EXPECT_EQ(Query(path, "select value from settings where key = 'Coins'"),
                      (std::vector<std::string>{"270"}));
            break;
        case Outcome::Unsaved:
            EXPECT_EQ(warnings, 1) << "one warning, not one per write";
            EXPECT_TRUE(report.asidePath.empty());
            for (const auto& [name, bytes] : Snapshot(dir.path))
                EXPECT_TRUE(before.count(name) && before.at(name) == bytes) << name << " was changed";
            EXPECT_EQ(Snapshot(dir.path).size(), before.size());
            break;
        case Outcome::MovedAside:
            EXPECT_TRUE(report.persistent);
            ASSERT_FALSE(report.asidePath.empty());
            EXPECT_TRUE(ReadBytes(report.asidePath) == before.at(fs::path(path).filename().string()));
            EXPECT_EQ(Query(path, "pragma integrity_check"), (std::vector<std::string>{"ok"}));
            EXPECT_EQ(Query(path, "select value from settings where key = 'Coins'"),
                      (std::vector<std::string>{"270"}));
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, StoreFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// A disk that fills up while the game runs: what was written before stays,
// the failed writes are reported once, and writes land again once space is back.
TEST(StoreFaults, DiskFillingUpDuringPlay) {
    TempDir dir;
    std::string path = dir.File("settings.sqlite3");
    LogCapture log;
    auto store = SqliteSettingsStore::Open(path);
    ASSERT_TRUE(store);
    int commits = 0;
    DataFolder::SetWriteListener([&] { ++commits; });
    WriteProfile(*store);
    EXPECT_EQ(commits, static_cast<int>(StoredProfile().size()));
    {
        FaultyFiles full({"", {}, 0});
        for (int i = 0; i < 10; ++i) EXPECT_FALSE(store->SetInt("LevelNum", 38 + i));
        EXPECT_GT(full.Refused(), 0);
        EXPECT_EQ(store->FailedWrites(), 10);
    }
    EXPECT_EQ(commits, static_cast<int>(StoredProfile().size())) << "a failed write is no commit";
    EXPECT_EQ(store->GetInt("LevelNum"), 47);
    EXPECT_EQ(log.Count("progress cannot be saved"), 1);
    EXPECT_TRUE(store->SetInt("LevelNum", 48));
    EXPECT_EQ(store->FailedWrites(), 0);
    EXPECT_EQ(commits, static_cast<int>(StoredProfile().size()) + 1);
    DataFolder::SetWriteListener(nullptr);
    store.reset();
    EXPECT_EQ(Query(path, "pragma integrity_check"), (std::vector<std::string>{"ok"}));
    EXPECT_EQ(Query(path, "select value from settings where key in ('LevelNum', 'Coins') order by key"),
              (std::vector<std::string>{"250", "48"}));
}
