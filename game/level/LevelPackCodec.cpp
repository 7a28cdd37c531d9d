/*
 * Packs the layouts into a string of variable-length numbers and reads them back, checking as it
 * goes. EncodeLevelDatas and DecodeLevelDatas must visit the same fields in the same order,
 * because the bytes carry no field names; a change on one side needs the same change on the other
 * and a new kVersion. Reader moves a cursor forward through the bytes and remembers where the
 * current item began, for error messages. When the pieces run row by row their positions are left
 * out and derived again by RowByRowPosition, which makes its order part of the format.
 */
#include "game/level/LevelPackCodec.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/json.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'R', 'F', 'L', 'D'};
constexpr uint64_t kVersion = 1;
// These values are stored in the file, so renumbering them would change the meaning of files
// already written.
enum Form : uint64_t { kExplicit = 0, kRowByRow = 1 };
// The fewest bytes a layout and a piece take: what a count may claim at most is bounded by
// the bytes left, so a damaged count cannot ask for a huge table.
constexpr size_t kMinLayoutBytes = 14;
// The 14 is six varints of at least one byte (cols, rows, snakeLength, moveCount, piece count,
// form) plus two 4-byte floats; the 2 is a piece's type and dir in the row-by-row form. A minimum
// set too high would turn good files away.
constexpr size_t kMinPieceBytes = 2;

// Seven bits go out per byte, lowest first, and the high bit says that more follow: 300 becomes AC
// 02.
void PutVar(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}
// Zigzag keeps small negative numbers short: 0, -1, 1, -2 become 0, 1, 2, 3. The shift is done on
// the unsigned copy, where losing the top bit is well defined.
void PutInt(std::string& out, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    PutVar(out, (u << 1) ^ static_cast<uint32_t>(-static_cast<int32_t>(u >> 31)));
}
// Copying the bits keeps the exact value, and shifting them out low byte first gives the same file
// whatever the machine's byte order.
void PutFloat(std::string& out, float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
}

// The centred numbers of the k-th cell of a rectangle filled row by row from the bottom left.
void RowByRowPosition(const LevelData& l, size_t k, int32_t& x, int32_t& y) {
    // With 6 columns, k = 8 is column 2 of row 1, both counted from 0. cols must be above 0 here,
    // which IsRowByRow and DecodeLevelDatas check beforehand.
    const auto cols = static_cast<size_t>(l.cols);
    x = CentredNumber(static_cast<int32_t>(k % cols), l.cols);
    y = CentredNumber(static_cast<int32_t>(k / cols), l.rows);
}

// One piece out of place is enough to choose the explicit form, since the short form would move it
// to another cell on reading.
bool IsRowByRow(const LevelData& l) {
    if (l.cols <= 0 || l.rows <= 0) return false;
    if (l.grid.size() != static_cast<size_t>(l.cols) * static_cast<size_t>(l.rows)) return false;
    for (size_t k = 0; k < l.grid.size(); ++k) {
        int32_t x = 0, y = 0;
        RowByRowPosition(l, k, x, y);
        if (l.grid[k].x != x || l.grid[k].y != y) return false;
    }
    return true;
}

class Reader {
public:
    // Holds a view and a reference, not copies, so the bytes and the label must outlive the
    // reader.
    Reader(std::string_view bytes, const std::string& label) : m_bytes(bytes), m_label(label) {}

    // Names the byte where the item being read starts.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw JsonError(m_label, "byte " + std::to_string(m_item), problem);
    }
    size_t Left() const { return m_bytes.size() - m_at; }
    bool AtEnd() const { return m_at == m_bytes.size(); }
    void ExpectEnd() {
        m_item = m_at;
        if (!AtEnd()) Fail("more bytes after the last layout");
    }

    void Magic() {
        m_item = m_at;
        // The comparison starts at the first byte rather than at m_at, so Magic has to be the
        // first read.
        if (Left() < sizeof kMagic || std::memcmp(m_bytes.data(), kMagic, sizeof kMagic) != 0)
            Fail("not a compact level file (it starts with RFLD)");
        m_at += sizeof kMagic;
    }
    // Reverses PutVar: AC 02 gives 0x2C | (2 << 7) = 300. At most ten bytes are read, at shifts 0
    // to 63; if the tenth still announces another, the number is refused.
    uint64_t Var() {
        m_item = m_at;
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (AtEnd()) Fail("the file is cut short");
            const auto b = static_cast<unsigned char>(m_bytes[m_at++]);
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        Fail("a number runs on past 64 bits");
    }
    // Undoes the zigzag in 64 bits, 3 giving 1 ^ -1 = -2, so that a value too large for int32_t is
    // noticed before the cast instead of wrapping.
    int32_t Int(const char* what) {
        const uint64_t z = Var();
        const int64_t v = static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1);
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            Fail(std::string(what) + " is out of range");
        return static_cast<int32_t>(v);
    }
    // Runs before the caller resizes a vector. With 100 bytes left and 14 per layout, 7 layouts
    // are accepted and 8 refused; dividing avoids the overflow that n * minBytesEach could have.
    size_t Count(const char* what, size_t minBytesEach) {
        const uint64_t n = Var();
        if (n > Left() / minBytesEach) Fail(std::string(what) + " says " + std::to_string(n) + ", more than the file holds");
        return static_cast<size_t>(n);
    }
    float Float() {
        m_item = m_at;
        if (Left() < 4) Fail("the file is cut short");
        uint32_t bits = 0;
        // The cast to unsigned char stops bytes of 0x80 and above from being sign-extended over
        // the other bits.
        for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(static_cast<unsigned char>(m_bytes[m_at++])) << (8 * i);
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }

private:
    std::string_view m_bytes;
    const std::string& m_label;
    size_t m_at = 0;
    size_t m_item = 0;
};

}  // namespace

std::string EncodeLevelDatas(const LevelDatas& layouts) {
    std::string out(kMagic, sizeof kMagic);
    PutVar(out, kVersion);
    PutVar(out, layouts.Datas.size());
    for (const LevelData& l : layouts.Datas) {
        PutInt(out, l.cols);
        PutInt(out, l.rows);
        PutInt(out, l.snakeLength);
        PutFloat(out, l.cameraSize);
        PutInt(out, l.moveCount);
        PutFloat(out, l.duration);
        PutVar(out, l.grid.size());
        const bool rowByRow = IsRowByRow(l);
        PutVar(out, rowByRow ? kRowByRow : kExplicit);
        for (const GridPieceData& p : l.grid) {
            PutInt(out, static_cast<int32_t>(p.type));
            PutInt(out, static_cast<int32_t>(p.dir));
            if (rowByRow) continue;
            PutInt(out, p.x);
            PutInt(out, p.y);
        }
    }
    return out;
}

LevelDatas DecodeLevelDatas(std::string_view bytes, const std::string& fileLabel) {
    Reader in(bytes, fileLabel);
    in.Magic();
    // Checked before the rest is read, since another version may order its fields differently.
    if (uint64_t v = in.Var(); v != kVersion)
        in.Fail("format version " + std::to_string(v) + " (this program reads version " + std::to_string(kVersion) + ")");
    LevelDatas out;
    out.Datas.resize(in.Count("the layout count", kMinLayoutBytes));
    for (LevelData& l : out.Datas) {
        l.cols = in.Int("cols");
        l.rows = in.Int("rows");
        l.snakeLength = in.Int("snakeLength");
        l.cameraSize = in.Float();
        l.moveCount = in.Int("moveCount");
        l.duration = in.Float();
        l.grid.resize(in.Count("the piece count", kMinPieceBytes));
        const uint64_t form = in.Var();
        if (form != kExplicit && form != kRowByRow) in.Fail("unknown piece form " + std::to_string(form));
        // The row-by-row form carries no positions, so the piece count must match the board
        // exactly for each cell to get one piece.
        if (form == kRowByRow &&
            (l.cols <= 0 || l.rows <= 0 || l.grid.size() != static_cast<size_t>(l.cols) * static_cast<size_t>(l.rows)))
            in.Fail("the pieces do not fill the " + std::to_string(l.cols) + " x " + std::to_string(l.rows) + " board");
        for (size_t k = 0; k < l.grid.size(); ++k) {
            GridPieceData& p = l.grid[k];
            p.type = static_cast<GridPieceType>(in.Int("a piece type"));
            p.dir = static_cast<GridPieceDirection>(in.Int("a piece direction"));
            if (form == kRowByRow) {
                RowByRowPosition(l, k, p.x, p.y);
            } else {
                p.x = in.Int("a piece's x");
                p.y = in.Int("a piece's y");
            }
        }
    }
    in.ExpectEnd();
    return out;
}

LevelDatas LoadLevelDatasBinary(const std::string& path) {
    const std::string label = fs::path(path).filename().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw JsonError(path, "", "missing or not readable");
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary string lives until the decoder returns, and the result keeps no view into it.
    return DecodeLevelDatas(text.str(), label);
}

void SaveLevelDatasBinary(const std::string& path, const LevelDatas& layouts) {
    fs::create_directories(fs::path(path).parent_path());
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error(tmp + ": cannot be written");
        out << EncodeLevelDatas(layouts);
        if (!out.flush()) throw std::runtime_error(tmp + ": cannot be written");
    }
    fs::rename(tmp, path);
}

}  // namespace rf
