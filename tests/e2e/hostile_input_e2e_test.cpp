// The built game given what an adversarial tester would give it: bytes that are not UTF-8, inputs
// that are not files, and requests for help. Each must end with a clear answer, never a crash or
// a hang.
#include <sys/stat.h>

#include "tests/e2e/PlayHarness.h"

using namespace rf;
using namespace rf::e2e;

namespace {

using HostileInputE2E = PlayHarness;

// Starts the built game on input it cannot use as it stands, then checks the exit status, the
// printed text and the files left behind. StoreText plants a text setting by writing to the
// settings database directly, so it has to run before the Play call that is meant to read it. The
// other inputs go in as command-line arguments or as special files made in the test's folder.
void StoreText(const fs::path& db, const std::string& key, const std::string& value) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    // Creating the table here lets a value be planted in a profile the game has not opened yet; an
    // existing table is kept.
    ASSERT_EQ(sqlite3_exec(h,
                           "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL "
                           "CHECK (type IN ('int','float','text')), value NOT NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "INSERT OR REPLACE INTO settings VALUES (?1, 'text', ?2)", -1, &st, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // The length is passed explicitly, so the bytes go in exactly as given, even if a zero byte
    // were among them.
    sqlite3_bind_text(st, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(h);
}

TEST_F(HostileInputE2E, TextsThatAreNotUtf8AreDumpedWithReplacementCharacters) {
    // The literal is split because a hex escape takes as many hex digits as follow: unsplit, the A
    // would join \xFE.
    StoreText(Data() / "settings.sqlite3", "UserName", "\xFF\xFE" "A");
    PlayRun r = Play({"--country", "\xFF\xFE", "--do", "frames 2; dump -"});
    ASSERT_EQ(r.status, 0) << r.err;
    Json d = ParseJson(r.out, "dump");
    // FF and FE cannot occur in UTF-8, so each becomes U+FFFD (EF BF BD) and the A survives: three
    // stored bytes come out as seven.
    EXPECT_EQ(d["settings"]["UserName"], "\xEF\xBF\xBD\xEF\xBF\xBD" "A");
    // The event log stays one JSON object per line.
    std::ifstream log(Data() / "analytics.jsonl");
    for (std::string line; std::getline(log, line);) EXPECT_NO_THROW(ParseJson(line, "analytics.jsonl"));

    // A message naming such a path is valid too.
    PlayRun bad = Play({"--script", (dir / "\xFF.txt").string()});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("\xEF\xBF\xBD.txt: cannot be read"), std::string::npos) << bad.err;
}

TEST_F(HostileInputE2E, InputsThatAreNotRegularFilesAreRefusedByName) {
    // Opening a FIFO to read blocks until a writer comes, and none does here; /dev/zero never
    // reaches an end. A game that simply read them would hang.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero");
    struct Case {
        std::vector<std::string> args;
        std::string message;
        int status;
    } cases[] = {
        {{"--ads", (dir / "fifo").string(), "--do", "frames 1"}, (dir / "fifo").string() + ": is a FIFO", 0},
        {{"--ads", (dir / "zero").string(), "--do", "frames 1"},
         (dir / "zero").string() + ": is a character device", 0},
        {{"--script", (dir / "fifo").string()}, (dir / "fifo").string() + ": is a FIFO", 2},
        {{"--script", (dir / "zero").string()}, (dir / "zero").string() + ": is a character device", 2},
    };
    // The same two files give different statuses: an unusable --ads file is reported and the run
    // still ends with 0, while an unusable --script ends it with 2.
    for (const Case& c : cases) {
        PlayRun r = Play(c.args);
        EXPECT_EQ(r.status, c.status) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(HostileInputE2E, HelpPrintsTheUsage) {
    for (const char* flag : {"--help", "-h"}) {
        PlayRun r = Play({flag});
        EXPECT_EQ(r.status, 0) << flag;
        EXPECT_NE(r.out.find("Usage: railfill play [OPTIONS]"), std::string::npos) << r.out;
        EXPECT_EQ(r.err, "");
    }
}

}  // namespace
