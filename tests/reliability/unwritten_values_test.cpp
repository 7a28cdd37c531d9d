// Writes that fail for a while (the disk full for a window of writes, then space again) must not
// leave the file behind the game: the values a failed write held are written at the next chance
// (the next write, or the retry the game makes on a timer, at pause and at close).
#include <random>

#include "engine/json.h"
#include "engine/notice.h"
#include "engine/settings/setting_codec.h"
#include "tests/reliability/FaultyFiles.h"
#include "tests/reliability/GameProcess.h"
#include "tests/reliability/StoreFixture.h"

using namespace rf;
using namespace rf::reliability;

namespace {

std::vector<std::string> Described(const std::vector<SettingEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.key + " = " + DescribeSetting(e.value));
    return out;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// One play of `operations` changes with ENOSPC windows in a child process that is killed at the
// end, so nothing but the retries can have brought the file level. The child leaves what the
// game holds in `expected`, one entry a line.
void PlayWithFullDiskWindows(const std::string& path, const std::string& expected, unsigned seed,
                             bool retryByTimer) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetEcho(false);
        auto store = SqliteSettingsStore::Open(path);
        if (!store) _exit(3);
        std::mt19937 random(seed);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        const char* keys[] = {"LevelNum", "Coins", "Sound", "GuideSeenSwipe", "UserName", "Volume"};
        std::unique_ptr<FaultyFiles> full;
        int windowLeft = 0, refused = 0;
        for (int op = 0; op < 400; ++op) {
            if (!full && pick(12) == 0) {
                full = std::make_unique<FaultyFiles>(FaultyFiles::Faults{"", {}, 0});
                windowLeft = 1 + pick(8);
            }
            std::string key = keys[pick(6)];
            switch (pick(10)) {
                case 0: store->DeleteKey(key); break;
                case 1: store->SetFloat(key, static_cast<float>(pick(100)) / 4.f); break;
                case 2: store->SetString(key, "v" + std::to_string(pick(1000))); break;
                default: store->SetInt(key, pick(1000)); break;
            }
            if (full && --windowLeft == 0) {
                refused += full->Refused();
                full.reset();
                // Space is back: the timer's retry, else the next write, catches the file up.
                if (retryByTimer) store->Flush();
            }
        }
        full.reset();
        store->Flush();
        if (refused == 0) _exit(5);  // the windows must have bitten
        if (store->HasUnwritten()) _exit(6);
        std::ofstream out(expected);
        for (const std::string& line : Described(store->AllEntries())) out << line << "\n";
        out.close();
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended with " << WEXITSTATUS(status);
}

TEST(UnwrittenValues, FullDiskWindowsLeaveTheFileEqualToTheGame) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        for (bool retryByTimer : {false, true}) {
            TempDir dir;
            std::string path = dir.File("settings.sqlite3");
            PlayWithFullDiskWindows(path, dir.File("expected"), seed, retryByTimer);
            if (HasFatalFailure()) return;
            EXPECT_EQ(Query(path, "pragma integrity_check"), (std::vector<std::string>{"ok"}));
            auto reopened = SqliteSettingsStore::Open(path);
            ASSERT_TRUE(reopened);
            EXPECT_EQ(Described(reopened->AllEntries()), ReadLines(dir.File("expected")))
                << "seed " << seed << (retryByTimer ? ", retried by the timer" : ", retried by the next write");
        }
    }
}

// The case: three writes in a row fail (the sound switch, a guide flag, the level); the
// player is told once; the first write after space returns carries all three.
TEST(UnwrittenValues, FailedKeysLandWithTheNextWriteAndTheNoticeGoes) {
    TempDir dir;
    std::string path = dir.File("settings.sqlite3");
    LogCapture log;
    PlayerNotice::Reset();
    auto store = SqliteSettingsStore::Open(path);
    ASSERT_TRUE(store);
    WriteProfile(*store);
    {
        FaultyFiles full({"", {}, 0});
        EXPECT_FALSE(store->SetInt("Sound", 0));
        EXPECT_FALSE(store->SetInt("GuideSeenSwipe", 1));
        EXPECT_FALSE(store->SetInt("LevelNum", 38));
        EXPECT_TRUE(store->HasUnwritten());
    }
    EXPECT_EQ(PlayerNotice::Lines(), (std::vector<std::string>{
                                         "Progress cannot be saved right now; the game keeps trying"}));
    EXPECT_EQ(log.Count("progress cannot be saved"), 1);
    EXPECT_TRUE(store->SetInt("Coins", 260));
    EXPECT_FALSE(store->HasUnwritten());
    EXPECT_TRUE(PlayerNotice::Lines().empty());
    // A value of another kind written during the failure still keeps the old row it replaces.
    {
        FaultyFiles full({"", {}, 0});
        EXPECT_FALSE(store->SetInt("UserName", 5));
    }
    EXPECT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(Query(path, "select key, value from settings where key in "
                          "('Coins', 'GuideSeenSwipe', 'LevelNum', 'Sound', 'UserName') order by key"),
              (std::vector<std::string>{"Coins|260", "GuideSeenSwipe|1", "LevelNum|38", "Sound|0", "UserName|5"}));
    EXPECT_EQ(Query(path, "select key, value from settings_rejected"), (std::vector<std::string>{"UserName|Ann"}));
}

}  // namespace

namespace {

// A second copy of the game on the same folder plays in memory and says so in the window.
TEST(UnwrittenValues, ASecondCopySaysInTheWindowThatProgressIsNotSaved) {
    TempDir dir;
    fs::create_directories(dir.path / "data");
    Log::SetEcho(false);
    auto first = SqliteSettingsStore::Open((dir.path / "data" / "settings.sqlite3").string());
    Log::SetEcho(true);
    ASSERT_TRUE(first);
    GameProcess second({dir.path / "data", "frames 2; dump -", dir.path / "second"});
    ASSERT_EQ(second.Wait(), 0) << second.Err();
    Json dump = ParseJson(second.Out(), "dump");
    EXPECT_EQ(dump["ui"]["notices"],
              Json::array({"Progress is not being saved: the game is open in another window"}));
}

}  // namespace
