/*
 * Checks which paths ReadInputFile accepts and how it words a refusal. Each test works in its own
 * folder; Problem turns the outcome of one read into a string, so that a single table covers
 * refusals and successes alike. The FIFO then goes through ParseJsonFile as well, where the same
 * refusal has to come back as a JsonError.
 */
#include "engine/input_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/json.h"

using namespace rf;
namespace fs = std::filesystem;

namespace {
class InputFileTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("railfill_input_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Problem(const fs::path& p, size_t limit) {
        try {
            ReadInputFile(p.string(), limit);
        } catch (const InputFileError& e) {
            // rfind with start 0 can match only at the front, so this checks that the message
            // begins with the path.
            EXPECT_EQ(std::string(e.what()).rfind(p.string() + ": ", 0), 0u) << e.what();
            return e.Problem();
        }
        return "read";
    }
};
}  // namespace

#ifdef __EMSCRIPTEN__
constexpr bool kRealFifos = false;  // node's file layer for wasm makes mkfifo a plain file
#else
constexpr bool kRealFifos = true;
#endif

// Each of these used to block forever or read until memory ran out.
TEST_F(InputFileTest, OnlyRegularFilesWithinTheLimitAreRead) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "big") << std::string(2000, 'x');
    std::ofstream(dir / "ok") << "{}";
    // Links are judged by their target: this one is read, while "zero" is reported as a device.
    fs::create_symlink(dir / "ok", dir / "link-to-ok");
    struct Case {
        const char* name;
        const char* problem;
    } cases[] = {
        {"fifo", "is a FIFO, not a regular file"},
        {"zero", "is a character device, not a regular file"},
        {"folder", "is a folder, not a regular file"},
        {"big", "is larger than the limit of 1000 bytes"},
        {"missing", "cannot be read"},
        {"ok", "read"},
        {"link-to-ok", "read"},
    };
    for (const Case& c : cases)
        if (kRealFifos || std::string(c.name) != "fifo") {
            EXPECT_EQ(Problem(dir / c.name, 1000), c.problem) << c.name;
        }
    // Two bytes against a limit of 2: a file exactly as long as the limit is accepted.
    EXPECT_EQ(ReadInputFile((dir / "ok").string(), 2), "{}");
    if (!kRealFifos) return;
    // The JSON reader goes through the same check and names the file.
    try {
        ParseJsonFile((dir / "fifo").string(), "ads.json");
        ADD_FAILURE();
    } catch (const JsonError& e) {
        EXPECT_STREQ(e.what(), "ads.json: is a FIFO, not a regular file");
    }
}
