// The picture commands of `railfill levels`: real PNG files for the shipped pack and clear errors
// for bad arguments.
#include "apps/railfill/CommandLine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "apps/railfill/PlayScript.h"

using namespace rf;
namespace fs = std::filesystem;

namespace {

struct CommandRun {
    int status = 0;
    std::string out, err;
};

// Each run gets its own streams, so nothing has to be cleared between commands.
CommandRun Levels(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    CommandRun r;
    r.status = LevelsCommand(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

struct PngSize {
    uint32_t Width = 0, Height = 0;
};

// Width and height from the header chunk, or nothing when the file is not a PNG.
std::optional<PngSize> ReadPngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the 8-byte signature and a whole header chunk: 4 for the length, 4 for the
    // name, 13 of data and 4 for the checksum. The name therefore sits at byte 12. Passing this
    // test also keeps the reads below, up to byte 23, in range.
    if (bytes.size() < 33 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()) ||
        std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR")
        return std::nullopt;
    // PNG stores numbers with the highest byte first: 0, 0, 1, 44 reads as 256 + 44 = 300. Each
    // byte is widened to unsigned before the shift, since a byte of 128 or more moved up 24 places
    // would not fit a signed int.
    auto be32 = [&](size_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
               uint32_t(bytes[at + 3]);
    };
    return PngSize{be32(16), be32(20)};
}

bool EndsWithIend(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The closing chunk carries no data, so its length, name and checksum are the same twelve
    // bytes in every PNG and can be compared whole.
    static const unsigned char kIend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    // 45 is the 33 bytes up to the end of the header chunk plus these 12, so a passing file has
    // something between them. The size test comes first because `end() - 12` needs that many
    // bytes.
    return bytes.size() > 45 && std::equal(std::begin(kIend), std::end(kIend), bytes.end() - 12);
}

class LevelPictures : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The process id separates runs and the test name separates the tests of one run.
        dir = fs::temp_directory_path() / ("railfill_pictures_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // With an error code, a failed removal is ignored instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

TEST_F(LevelPictures, WritesPngsOfTheShippedPack) {
    struct Case {
        std::vector<std::string> args;
        const char* file;
        uint32_t minWidth, minHeight;
    };
    const std::string show = (dir / "show.png").string(), wrapped = (dir / "wrapped.png").string(),
                      sheet = (dir / "sheet.png").string();
    const Case cases[] = {
        {{"show", "12", "--png", show}, "show.png", 100, 100},
        // A level number with its sign, as the text form takes it.
        {{"show", "+5", "--png", (dir / "plus.png").string()}, "plus.png", 100, 100},
        // Past the end of the table the levels wrap round, as in play.
        {{"show", "--png", wrapped, "151"}, "wrapped.png", 100, 100},
        // A thumbnail for each of the 150 levels and the curve under them.
        {{"sheet", sheet}, "sheet.png", 1000, 1000},
    };
    for (const Case& c : cases) {
        CommandRun r = Levels(c.args);
        // Stops here on failure, since the checks below read the file the command should have
        // written.
        ASSERT_EQ(r.status, 0) << c.file << ": " << r.err;
        std::optional<PngSize> size = ReadPngSize(dir / c.file);
        ASSERT_TRUE(size) << c.file << " is not a PNG";
        EXPECT_GE(size->Width, c.minWidth) << c.file;
        EXPECT_GE(size->Height, c.minHeight) << c.file;
        // The file is whole: it ends with the closing chunk (the pixels are compressed).
        EXPECT_TRUE(EndsWithIend(dir / c.file)) << c.file;
        // The command's own message has to give the size found in the file's header.
        EXPECT_NE(r.out.find(std::to_string(size->Width) + "x" + std::to_string(size->Height)),
                  std::string::npos)
            << r.out;
    }
}

TEST_F(LevelPictures, BadArgumentsFailWithAMessageAndWriteNothing) {
    // SetUp leaves the folder empty, so this file can only exist if one of the refused commands
    // wrote it.
    const std::string png = (dir / "x.png").string();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"show", "0", "--png", png}, "N: a whole number from 1 to 1000000, not '0'"},
        {{"show", "-4", "--png", png}, "N: a whole number from 1 to 1000000, not '-4'"},
        {{"show", "two", "--png", png}, "not 'two'"},
        {{"show", "--png", png}, "N is required"},
        {{"show", "3", "--png"}, "--png: 1 required FILE missing"},
        {{"show", "3", "--png", png, "--levels", (dir / "none").string()}, "LevelTable_LevelDatas_a.json"},
        {{"sheet"}, "FILE is required"},
        {{"sheet", png, "--png", png}, "unknown flag '--png'"},
        {{"show", "3", "--png", (dir / "no" / "such" / "x.png").string()}, "cannot write"},
    };
    for (const Case& c : cases) {
        CommandRun r = Levels(c.args);
        EXPECT_NE(r.status, 0) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << "wanted '" << c.message << "' in: " << r.err;
        EXPECT_FALSE(fs::exists(png)) << c.message;
    }
}

TEST(PlayScriptSettle, TakesNoArgument) {
    play::Script ok = play::ParseInlineScript("swipe up; settle; dump -");
    ASSERT_FALSE(ok.error);
    ASSERT_EQ(ok.commands.size(), 3u);
    EXPECT_EQ(ok.commands[1].kind, play::CommandKind::Settle);

    play::Script bad = play::ParseInlineScript("swipe up; settle 3");
    ASSERT_TRUE(bad.error);
    EXPECT_EQ(bad.error->line, 2);
    EXPECT_NE(bad.error->reason.find("settle takes nothing"), std::string::npos) << bad.error->reason;
}

}  // namespace
