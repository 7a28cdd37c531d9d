/*
 * Checks the binary form of the level layouts against their JSON form. Layouts go through
 * `EncodeLevelDatas` and `DecodeLevelDatas` and are compared with the originals as JSON text,
 * first for hand-made edge values and then for the shipped pack. Damaged input has to end in a
 * `JsonError` naming the file and the byte offset.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "game/level/LevelPack.h"
#include "game/level/LevelPackCodec.h"

using namespace rf;
namespace fs = std::filesystem;

namespace {

// Equality is judged on the JSON text, so a difference counts only if `LevelDatasToText` writes it
// out.
bool SameEverything(const LevelDatas& a, const LevelDatas& b) { return LevelDatasToText(a) == LevelDatasToText(b); }

// A board in the JSON writer's order, one with its pieces in another order and odd values, and
// one with unknown piece values and no pieces: the two forms and their edges.
LevelDatas Fixture() {
    LevelData full;
    full.cols = 4;
    full.rows = 2;
    full.snakeLength = 5;
    full.cameraSize = 7.25f;
    full.moveCount = 9;
    full.duration = 0.1f;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            full.grid.push_back({c == r ? GridPieceType::Arrow : GridPieceType::Blank,
                                 c == r ? GridPieceDirection::Right : GridPieceDirection::None, CentredNumber(c, 4),
                                 CentredNumber(r, 2)});
    LevelData odd = full;
    // Index 5 is row 1, column 1 (1 * 4 + 1), so two arrows trade places and the list is no longer
    // in row-by-row order.
    std::swap(odd.grid[0], odd.grid[5]);
    // The smallest int, written as a subtraction because 2147483648 by itself does not fit an int.
    odd.grid.push_back({GridPieceType::Bridge, GridPieceDirection::None, 0, -2147483647 - 1});
    odd.cols = 3;  // no longer a full rectangle either
    LevelData strange;
    strange.cols = -1;
    strange.rows = 0;
    strange.snakeLength = -300;
    strange.grid = {{static_cast<GridPieceType>(99), static_cast<GridPieceDirection>(-7), 2147483647, 0}};
    LevelData empty;
    return LevelDatas{{full, odd, strange, empty}};
}

}  // namespace

TEST(LevelPackCodec, ReadsBackExactlyWhatItWrote) {
    const LevelDatas fixture = Fixture();
    const std::string bytes = EncodeLevelDatas(fixture);
    EXPECT_TRUE(SameEverything(DecodeLevelDatas(bytes, "x.bin"), fixture));

    const LevelDatas shipped = LoadLevelDatas(DefaultLevelsDir() + "/" + kLevelDatasFile);
    const std::string packed = EncodeLevelDatas(shipped);
    EXPECT_TRUE(SameEverything(DecodeLevelDatas(packed, "x.bin"), shipped));
    // For example, a JSON file of 80,000 bytes needs a packed form below 10,000.
    EXPECT_LT(packed.size() * 8, fs::file_size(DefaultLevelsDir() + "/" + kLevelDatasFile)) << "compact";
}

// The shipped pack carries its compact form, and it is the JSON's.
TEST(LevelPackCodec, TheShippedCompactFileIsTheJsons) {
    const LevelDatas json = LoadLevelDatas(DefaultLevelsDir() + "/" + kLevelDatasFile);
    const LevelDatas bin = LoadLevelDatasBinary(DefaultLevelsDir() + "/" + kLevelDatasBinaryFile);
    EXPECT_TRUE(SameEverything(json, bin)) << "run: railfill levels pack";
}

TEST(LevelPackCodec, DamagedFilesAreRefusedSayingWhere) {
    const std::string good = EncodeLevelDatas(Fixture());
    // Every cut of a good file is refused, never read as something shorter.
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_THROW(DecodeLevelDatas(std::string_view(good).substr(0, n), "x.bin"), JsonError) << n;

    // The explicit length keeps the zero byte in the second case, where a plain literal would end.
    // The third case's count is read seven bits per byte, lowest first: 127 + 127 * 2^7 + 127 *
    // 2^14 + 15 * 2^21 = 33554431. The last case has 32 in its fifth group, and 32 * 2^28 = 2^33
    // is past a 32-bit int.
    struct Case {
        std::string bytes, message;
    } cases[] = {
        {"{\"Datas\":[]}", "x.bin: byte 0: not a compact level file (it starts with RFLD)"},
        {std::string("RFLD\x02\x00", 6), "x.bin: byte 4: format version 2 (this program reads version 1)"},
        {std::string("RFLD\x01\xff\xff\xff\x0f", 9), "x.bin: byte 5: the layout count says 33554431, more than the file holds"},
        {good + "x", "x.bin: byte " + std::to_string(good.size()) + ": more bytes after the last layout"},
        {std::string("RFLD\x01\x01\x80\x80\x80\x80\x20", 11) + std::string(14, '\0'), "x.bin: byte 6: cols is out of range"},
    };
    for (const Case& c : cases) {
        try {
            DecodeLevelDatas(c.bytes, "x.bin");
            ADD_FAILURE() << c.message;
        } catch (const JsonError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}
