/*
 * Draws a level pack into an in-memory RGB raster and writes it as a PNG: either one level beside
 * a key of the cell colours, or a sheet of numbered thumbnails above three plots. Both entry
 * points load the pack first, work out the full image size before creating the canvas, which
 * cannot grow, and save as the last step. Pixel y runs downwards while level rows run upwards, and
 * the flip between the two happens in DrawLayout alone. On the sheet a single validation report
 * feeds the difficulty curve and the simulated players' figures, so the plots describe the same
 * solutions.
 */
#include "apps/railfill/levels_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json.h"
#include "game/level/LevelError.h"
#include "game/level/LevelPack.h"
#include "game/level/tools/PackFigures.h"
#include "game/level/tools/Validator.h"
#include "render/png.h"

namespace rf {
namespace {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

constexpr Rgb kBackground{28, 30, 38};
constexpr Rgb kHole{44, 47, 58};
constexpr Rgb kTile{236, 226, 200};
constexpr Rgb kBlock{128, 132, 146};
constexpr Rgb kBlockEdge{168, 172, 186};
constexpr Rgb kBridge{168, 112, 58};
constexpr Rgb kBridgeRail{92, 56, 24};
constexpr Rgb kCar{222, 58, 58};
constexpr Rgb kWheel{40, 30, 30};
constexpr Rgb kArrow{46, 108, 226};
constexpr Rgb kLongCat{246, 150, 30};
constexpr Rgb kDoor{150, 70, 190};
constexpr Rgb kKnob{250, 214, 70};
constexpr Rgb kPinBall{36, 168, 88};
constexpr Rgb kUnknown{255, 0, 255};
constexpr Rgb kText{236, 238, 244};
constexpr Rgb kDim{130, 134, 150};
constexpr Rgb kCurve{250, 200, 60};
constexpr Rgb kUnsolved{230, 60, 60};

// 3×5 glyphs, one row per entry, bit 2 the left column.
const std::array<uint8_t, 5>* Glyph(char ch) {
    static const std::pair<char, std::array<uint8_t, 5>> glyphs[] = {
        {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
        {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
        {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
        {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
        {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
        {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
        {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},
        {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
        {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
        {'-', {0, 0, 7, 0, 0}}, {':', {0, 2, 0, 2, 0}}, {'.', {0, 0, 0, 0, 2}}, {'?', {7, 1, 2, 0, 2}},
        {'(', {1, 2, 2, 2, 1}}, {')', {4, 2, 2, 2, 4}}, {',', {0, 0, 0, 2, 4}}, {'/', {1, 1, 2, 4, 4}},
    };
    // The table holds capitals only, so small letters are folded first; player names can then be
    // passed in as they are.
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    for (const auto& [c, rows] : glyphs)
        if (c == ch) return &rows;
    // Null covers the space as well as characters without a glyph. Text still advances for them,
    // which is how word gaps arise.
    return nullptr;
}

// Three bytes per pixel, rows from the top down with no padding between them. Each shape ends in
// Set, which clips, so callers may draw partly or wholly outside the image.
class Canvas {
public:
    // Neither size may be negative, as both are converted to size_t. The cast comes first so that
    // the whole product is worked out in size_t rather than int.
    Canvas(int width, int height, Rgb fill)
        : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height * 3) {
        FillRect(0, 0, width, height, fill);
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    void Set(int x, int y, Rgb c) {
        // Clipping x matters as much as clipping y: an x equal to the width would otherwise land
        // on the first pixel of the next row.
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
        // In an image 100 wide, pixel (5, 2) starts at byte (2 * 100 + 5) * 3 = 615.
        uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 3];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
    void FillRect(int x, int y, int w, int h, Rgb c) {
        // The limits are cut to the image before looping, so an oversized rectangle costs only its
        // visible part, and a zero or negative width or height draws nothing.
        for (int yy = std::max(0, y); yy < std::min(m_height, y + h); ++yy)
            for (int xx = std::max(0, x); xx < std::min(m_width, x + w); ++xx) Set(xx, yy, c);
    }
    void Disc(double cx, double cy, double radius, Rgb c) {
        // The extra 1 makes up for the cast cutting off the fraction at the far end. The box may
        // be too large, since the distance test below decides: centre 10 and radius 3 scan 7 to 14
        // but fill 7 to 12.
        for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius) + 1; ++y)
            for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius) + 1; ++x) {
                // Distance is taken from the pixel's centre. The nearest centre is at most about
                // 0.71 away, so even the 0.75 radius of the thinnest plot lines marks a pixel at
                // each step.
                double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                if (dx * dx + dy * dy <= radius * radius) Set(x, y, c);
            }
    }
    // Filled triangle by edge tests on pixel centres.
    void Triangle(double ax, double ay, double bx, double by, double cx, double cy, Rgb c) {
        // The sign tells on which side of the edge the point lies, and zero means on it. For the
        // edge (0, 0) to (4, 0) and the point (1, 2) it is 4 * 2 - 0 = 8.
        auto edge = [](double x0, double y0, double x1, double y1, double x, double y) {
            return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
        };
        int minX = static_cast<int>(std::floor(std::min({ax, bx, cx})));
        int maxX = static_cast<int>(std::ceil(std::max({ax, bx, cx})));
        int minY = static_cast<int>(std::floor(std::min({ay, by, cy})));
        int maxY = static_cast<int>(std::ceil(std::max({ay, by, cy})));
        for (int y = minY; y <= maxY; ++y)
            for (int x = minX; x <= maxX; ++x) {
                double px = x + 0.5, py = y + 0.5;
                double e0 = edge(ax, ay, bx, by, px, py), e1 = edge(bx, by, cx, cy, px, py),
                       e2 = edge(cx, cy, ax, ay, px, py);
                // Accepting all three signs either way makes the order of the corners irrelevant.
                // That is needed because the up and down arrows in DrawCell wind in opposite
                // directions.
                if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) Set(x, y, c);
            }
    }
    void Line(double x0, double y0, double x1, double y1, double thickness, Rgb c) {
        double len = std::hypot(x1 - x0, y1 - y0);
        // Discs are stamped about half a pixel apart, so the stroke has no gaps: a length of 10
        // gives 20 steps and 21 discs. At least one step keeps the division below valid when both
        // ends coincide.
        int steps = std::max(1, static_cast<int>(len * 2));
        for (int i = 0; i <= steps; ++i) {
            double t = static_cast<double>(i) / steps;
            Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, thickness / 2, c);
        }
    }
    // Text at `scale` pixels per font pixel; returns the width drawn.
    int Text(int x, int y, const std::string& text, int scale, Rgb c) {
        int cx = x;
        for (char ch : text) {
            if (const auto* g = Glyph(ch))
                for (int row = 0; row < 5; ++row)
                    for (int col = 0; col < 3; ++col)
                        if ((*g)[static_cast<size_t>(row)] & (4 >> col))
                            FillRect(cx + col * scale, y + row * scale, scale, scale, c);
            // Three columns and one blank one per character, whether or not a glyph was found.
            // TextWidth relies on this fixed pitch.
            cx += 4 * scale;
        }
        return cx - x;
    }
    // Leaves out the blank column after the last character, which the result of Text includes:
    // "10" at scale 2 measures 14 here, while Text returns 16. Empty text is handled apart because
    // the formula would give a negative width.
    static int TextWidth(const std::string& text, int scale) {
        return text.empty() ? 0 : static_cast<int>(text.size()) * 4 * scale - scale;
    }

    bool Save(const std::string& path, std::string& error) const {
        return WritePng(path, m_width, m_height, 3, m_pixels.data(), 0, &error);
    }

private:
    int m_width, m_height;
    std::vector<uint8_t> m_pixels;
};

// One cell, `size` pixels square with its top-left corner at (x, y).
void DrawCell(Canvas& cv, int x, int y, int size, const GridPieceData& piece) {
    const double s = size, cx = x + s / 2, cy = y + s / 2;
    // Fills a centred square with the fraction f cut from each side. At size 30, f = 0.2 gives a
    // border of 6 and a square of 18.
    auto inset = [&](double f, Rgb c) {
        int d = static_cast<int>(std::lround(s * f));
        cv.FillRect(x + d, y + d, size - 2 * d, size - 2 * d, c);
    };
    switch (piece.type) {
        case GridPieceType::Default: {
            cv.FillRect(x, y, size, size, kBlock);
            // The division gives 0 below size 8, so the lower limit of 1 keeps the highlight
            // visible on small thumbnails.
            int edge = std::max(1, size / 8);
            cv.FillRect(x, y, size, edge, kBlockEdge);
            cv.FillRect(x, y, edge, size, kBlockEdge);
            return;
        }
        case GridPieceType::Blank:
            cv.FillRect(x, y, size, size, kTile);
            return;
        case GridPieceType::Bridge: {
            cv.FillRect(x, y, size, size, kBridge);
            // At size 30 the rails are 3 thick and start 5 in, so along a row they lie at offsets
            // 5 and 22, with the same distance to either edge.
            int rail = std::max(1, size / 8), off = static_cast<int>(s * 0.18);
            bool alongRow = piece.dir == GridPieceDirection::Horizontal;
            bool alongCol = piece.dir == GridPieceDirection::Vertical;
            // The two tests draw one pair of rails for a known direction. With neither direction
            // set both hold, and the bridge shows crossed rails.
            if (alongRow || !alongCol) {
                cv.FillRect(x, y + off, size, rail, kBridgeRail);
                cv.FillRect(x, y + size - off - rail, size, rail, kBridgeRail);
            }
            if (alongCol || !alongRow) {
                cv.FillRect(x + off, y, rail, size, kBridgeRail);
                cv.FillRect(x + size - off - rail, y, rail, size, kBridgeRail);
            }
            return;
        }
        case GridPieceType::SnakePiece:
            cv.FillRect(x, y, size, size, kTile);
            inset(0.2, kCar);
            cv.Disc(x + s * 0.33, y + s * 0.8, s * 0.1, kWheel);
            cv.Disc(x + s * 0.67, y + s * 0.8, s * 0.1, kWheel);
            return;
        case GridPieceType::Arrow: {
            cv.FillRect(x, y, size, size, kTile);
            // a is half the arrow's length and b half its width, so each arrow is a little longer
            // than it is wide.
            const double a = s * 0.36, b = s * 0.3;
            switch (piece.dir) {
                case GridPieceDirection::Top:
                    cv.Triangle(cx, cy - a, cx - b, cy + a, cx + b, cy + a, kArrow);
                    break;
                case GridPieceDirection::Bottom:
                    cv.Triangle(cx, cy + a, cx - b, cy - a, cx + b, cy - a, kArrow);
                    break;
                case GridPieceDirection::Left:
                    cv.Triangle(cx - a, cy, cx + a, cy - b, cx + a, cy + b, kArrow);
                    break;
                case GridPieceDirection::Right:
                    cv.Triangle(cx + a, cy, cx - a, cy - b, cx - a, cy + b, kArrow);
                    break;
                // An arrow without one of the four directions becomes a dot, so it is still seen
                // as an arrow cell by its colour.
                default:
                    cv.Disc(cx, cy, s * 0.25, kArrow);
                    break;
            }
            return;
        }
        case GridPieceType::LongCat: {
            cv.FillRect(x, y, size, size, kTile);
            inset(0.12, kLongCat);
            // Stripes for the stacked cars waiting on the start.
            int line = std::max(1, size / 12);
            // Stripes are centred on the quarters of the cell. At size 30 they are 2 thick and
            // start at offsets 6, 14 and 21.
            for (int i = 1; i <= 3; ++i)
                cv.FillRect(x + size / 5, y + i * size / 4 - line / 2, size * 3 / 5, line, kWheel);
            return;
        }
        case GridPieceType::Door:
            // Scenery, as in play: a planter in a corner of open track.
            cv.FillRect(x, y, size, size, kTile);
            cv.FillRect(x + static_cast<int>(s * 0.66), y + static_cast<int>(s * 0.1), static_cast<int>(s * 0.24),
                        static_cast<int>(s * 0.24), kDoor);
            return;
        case GridPieceType::PinBall:
            // Scenery, as in play: small flowers at the edge of open track.
            cv.FillRect(x, y, size, size, kTile);
            cv.Disc(x + s * 0.18, y + s * 0.78, s * 0.07, kPinBall);
            cv.Disc(x + s * 0.3, y + s * 0.86, s * 0.07, kPinBall);
            return;
        default:
            // Types above the authored range build plain cells; the rest stop a level loading.
            if (static_cast<int>(piece.type) > 13) {
                cv.FillRect(x, y, size, size, kTile);
                return;
            }
            cv.FillRect(x, y, size, size, kUnknown);
            return;
    }
}

// The layout with its top row at y; cells with no piece are holes.
void DrawLayout(Canvas& cv, const LevelData& level, int x, int y, int cell) {
    // From 12 pixels up, each piece gives up one pixel on each side, so the hole colour shows
    // through as grid lines: a cell of 16 draws a piece of 14. Smaller cells have no room for that
    // and touch.
    const int gap = cell >= 12 ? 1 : 0;
    // This has to come before the pieces, because a missing piece has no entry in the grid to draw
    // it from.
    cv.FillRect(x, y, level.cols * cell, level.rows * cell, kHole);
    for (const GridPieceData& p : level.grid) {
        Coord c = PieceCoord(level, p);
        // The canvas clips only at its own edges, so a piece outside the board would otherwise
        // paint over the key or a neighbouring thumbnail.
        if (c.Row < 0 || c.Row >= level.rows || c.Col < 0 || c.Col >= level.cols) continue;
        // Row 0 belongs at the bottom. With 8 rows it is drawn 7 cells below y, and row 7 at y
        // itself.
        DrawCell(cv, x + c.Col * cell + gap, y + (level.rows - 1 - c.Row) * cell + gap, cell - 2 * gap, p);
    }
}

// Only JsonError is turned into a message and false; other exceptions pass to the caller. When
// loading throws, pack keeps what it held before.
bool LoadPack(const std::string& dir, LevelPack& pack, std::ostream& err) {
    try {
        pack = LoadLevelPack(dir);
        return true;
    } catch (const JsonError& e) {
        err << "error: " << e.what() << "\n";
        return false;
    }
}

// Returns the exit code of the whole command, so it is the last call of both entry points: 2 if
// the file could not be written, 0 once its path and size are reported.
int Save(const Canvas& cv, const std::string& path, std::ostream& out, std::ostream& err) {
    std::string error;
    if (!cv.Save(path, error)) {
        err << "error: cannot write " << path << ": " << error << "\n";
        return 2;
    }
    out << "wrote " << path << " (" << cv.Width() << "x" << cv.Height() << ")\n";
    return 0;
}

// Drawn in this order through DrawCell, so the key follows changes to the cell drawing by itself.
// LevelsShowPng measures the names and counts the entries, so a new one needs no other layout
// change.
const std::pair<const char*, GridPieceData> kKey[] = {
    {"BLOCK", {GridPieceType::Default}},
    {"TILE", {GridPieceType::Blank}},
    {"BRIDGE ALONG ROW", {GridPieceType::Bridge, GridPieceDirection::Horizontal}},
    {"BRIDGE ALONG COLUMN", {GridPieceType::Bridge, GridPieceDirection::Vertical}},
    {"CAR TO COLLECT", {GridPieceType::SnakePiece}},
    {"ARROW", {GridPieceType::Arrow, GridPieceDirection::Right}},
    {"LONGCAT (START)", {GridPieceType::LongCat}},
    {"DOOR", {GridPieceType::Door}},
    {"PIN BALL", {GridPieceType::PinBall}},
    {"HOLE", {GridPieceType::Entry}},  // drawn as no piece below
};

}  // namespace

// Lays out the title on top, the board at the left and the key at the right. The level is selected
// before anything is drawn, so a bad number leaves no file behind.
int LevelsShowPng(const LevelsArgs& a, std::ostream& out, std::ostream& err) {
    LevelPack pack;
    if (!LoadPack(a.PackDir(), pack, err)) return 2;
    LevelSelection sel;
    try {
        sel = SelectLevel(pack.Table, pack.Layouts, a.level);
    } catch (const LevelError& e) {
        err << "error: " << e.what() << "\n";
        return 1;
    }
    const LevelData& level = *sel.Layout;
    const int margin = 20, titleScale = 4, keyScale = 3, swatch = 30;
    const int longest = std::max(level.cols, level.rows);
    // Aims at a longest side of 640 pixels: 10 cells give 64 each. Small boards stop at 72 per
    // cell, and 50 cells are raised from 12 to 16, which makes the board 800 wide. The inner limit
    // avoids dividing by zero on an empty board.
    const int cell = std::clamp(640 / std::max(1, longest), 16, 72);
    const int boardW = level.cols * cell, boardH = level.rows * cell;
    int keyW = 0;
    for (const auto& [name, piece] : kKey)
        keyW = std::max(keyW, swatch + 12 + Canvas::TextWidth(name, keyScale));
    // The step of 10 between swatches has to match the one that advances ky in the drawing loop,
    // or the last entries run off the image.
    const int keyH = static_cast<int>(std::size(kKey)) * (swatch + 10);
    const std::string title = "LEVEL " + std::to_string(a.level) + "  LAYOUT " + std::to_string(sel.LayoutIndex) +
                              "  " + std::to_string(level.cols) + "X" + std::to_string(level.rows);
    const int titleH = 5 * titleScale + 16;
    // Board and key need a margin at each side and one between them. A narrow board can be
    // outgrown by its title, which needs only the two outer margins.
    const int width = std::max(margin * 3 + boardW + keyW, margin * 2 + Canvas::TextWidth(title, titleScale));
    const int height = margin * 2 + titleH + std::max(boardH, keyH);
    Canvas cv(width, height, kBackground);
    cv.Text(margin, margin, title, titleScale, kText);
    const int top = margin + titleH;
    DrawLayout(cv, level, margin, top, cell);
    int ky = top;
    const int kx = margin * 2 + boardW;
    for (const auto& [name, piece] : kKey) {
        // Entry only marks the hole in the key. DrawCell has no case for it, so the colour is
        // filled in directly.
        if (piece.type == GridPieceType::Entry)
            cv.FillRect(kx, ky, swatch, swatch, kHole);
        else
            DrawCell(cv, kx, ky, swatch, piece);
        // Centres the text on its swatch: letters 15 high in 30 pixels start 7 down.
        cv.Text(kx + swatch + 12, ky + (swatch - 5 * keyScale) / 2, name, keyScale, kText);
        ky += swatch + 10;
    }
    return Save(cv, a.png, out, err);
}

// Validates the whole pack, then draws the thumbnails and the three plots from that one report.
// Levels without a layout or a solution do not stop the sheet; they are marked in red instead.
int LevelsSheet(const LevelsArgs& a, std::ostream& out, std::ostream& err) {
    LevelPack pack;
    if (!LoadPack(a.PackDir(), pack, err)) return 2;
    const auto& records = pack.Table.LevelDatas;
    // Past this point there is at least one level. Without that the column count below would be 0
    // and the row count would divide by it.
    if (records.empty()) {
        err << "error: " << kLevelTableFile << ": the table has no levels\n";
        return 1;
    }
    ValidateOptions options;
    PackReport report = ValidatePack(pack, nullptr, options);
    // Searches by layout number, since the table may play layouts in a different order from the
    // report. Both a layout missing from the report and one not solved come back empty.
    auto difficultyOf = [&](int layout) -> std::optional<int> {
        for (const LayoutReport& l : report.Layouts)
            if (l.LayoutIndex == layout && l.Solution.Status == SolveStatus::Solved) return l.Difficulty;
        return std::nullopt;
    };

    const int count = static_cast<int>(records.size());
    // The row count is rounded up so that a part-filled last row gets its space: 32 levels in 15
    // columns make (32 + 14) / 15 = 3 rows.
    const int columns = std::min(count, 15), thumbRows = (count + columns - 1) / columns;
    const int margin = 20, box = 100, labelScale = 2, labelH = 5 * labelScale + 6, boardArea = box - 12;
    const int gridW = columns * box, gridH = thumbRows * (box + labelH);
    const int plotH = 260, plotTitleH = 40;
    const int width = margin * 2 + gridW;
    // Three plots: the difficulty, the simulated players' swipes and the funnel.
    const int plotBlock = margin + plotTitleH + plotH + 30;
    const int height = margin * 2 + gridH + 3 * plotBlock;
    Canvas cv(width, height, kBackground);

    // Indexed by play position, not by layout. An entry stays empty when the level has no layout
    // or no solution, and the curve reads that as a break.
    std::vector<std::optional<int>> difficulty(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int layout = records[static_cast<size_t>(i)].Index;
        // Each thumbnail with its label takes 100 by 116 pixels. Level 18 has i = 17, so it goes
        // to column 2 of row 1, at (220, 136).
        const int bx = margin + (i % columns) * box, by = margin + (i / columns) * (box + labelH);
        cv.Text(bx + 4, by, std::to_string(i + 1), labelScale, kText);
        if (layout < 0 || layout >= static_cast<int>(pack.Layouts.Datas.size())) {
            cv.Text(bx + 4, by + labelH + 4, "NO LAYOUT", labelScale, kUnsolved);
            continue;
        }
        difficulty[static_cast<size_t>(i)] = difficultyOf(layout);
        const LevelData& level = pack.Layouts.Datas[static_cast<size_t>(layout)];
        // A board of 10 by 12 gets cells of 88 / 12 = 7 pixels. The outer limit keeps at least one
        // pixel per cell on boards longer than 88.
        const int cell = std::max(1, boardArea / std::max({1, level.cols, level.rows}));
        const int ox = bx + 4 + (boardArea - level.cols * cell) / 2;
        const int oy = by + labelH + (boardArea - level.rows * cell) / 2;
        DrawLayout(cv, level, ox, oy, cell);
    }

    // The difficulty curve in play order; unsolved levels are marked on the axis in red.
    int maxDifficulty = 1;
    for (const auto& d : difficulty)
        if (d) maxDifficulty = std::max(maxDifficulty, *d);
    // The 50 pixels on the left hold the axis labels; the plot ends 10 pixels before the right
    // edge of the thumbnails.
    const int px = margin + 50, pw = gridW - 60;
    const int py = margin * 2 + gridH + plotTitleH, ph = plotH;
    cv.Text(margin, py - plotTitleH + 4, "DIFFICULTY BY LEVEL (MAX " + std::to_string(maxDifficulty) + ")", 3,
            kText);
    cv.FillRect(px, py + ph, pw, 2, kDim);
    cv.FillRect(px - 2, py, 2, ph + 2, kDim);
    // Takes a position counted from 0. The three plots share it, so a level sits at the same x in
    // each. A single level goes in the middle, as count - 1 would be a zero divisor.
    auto xOf = [&](int i) {
        return px + (count == 1 ? pw / 2.0 : pw * static_cast<double>(i) / (count - 1));
    };
    auto yOf = [&](int d) { return py + ph - ph * static_cast<double>(d) / maxDifficulty; };
    // Labels are whole numbers and each line is placed at its rounded value, not at the exact
    // quarter: a maximum of 10 gives 0, 2, 5, 7 and 10.
    for (int q = 0; q <= 4; ++q) {
        int d = maxDifficulty * q / 4;
        int y = static_cast<int>(yOf(d));
        if (q > 0) cv.FillRect(px, y, pw, 1, kHole);
        std::string label = std::to_string(d);
        cv.Text(px - 8 - Canvas::TextWidth(label, 2), y - 5, label, 2, kDim);
    }
    for (int i = 0; i < count; i += (count > 30 ? 10 : 1)) {
        // With more than 30 levels, i runs 0, 10, 20 and the labels read 1, 10, 20, so the first
        // level is named and the rest are round numbers.
        int level = i == 0 ? 1 : i;
        double x = xOf(level - 1);
        cv.FillRect(static_cast<int>(x), py + ph + 2, 1, 6, kDim);
        std::string label = std::to_string(level);
        cv.Text(static_cast<int>(x) - Canvas::TextWidth(label, 2) / 2, py + ph + 12, label, 2, kDim);
    }
    // The previous solved point. An unsolved level clears it, so the curve is interrupted there
    // instead of bridging the gap with a line.
    std::optional<std::pair<double, double>> last;
    for (int i = 0; i < count; ++i) {
        const auto& d = difficulty[static_cast<size_t>(i)];
        if (!d) {
            cv.Disc(xOf(i), py + ph, 4, kUnsolved);
            last.reset();
            continue;
        }
        std::pair<double, double> p{xOf(i), yOf(*d)};
        if (last) cv.Line(last->first, last->second, p.first, p.second, 2, kCurve);
        cv.Disc(p.first, p.second, 3, kCurve);
        last = p;
    }
    // The simulated players: mean swipes to win per level, and the share of each still playing
    // if a player leaves after three failed tries of one level.
    const PackFigures figures(pack, report.Layouts);
    // Indexed by the PlayerKind value, so the colours must stay in the order of that enum. Raising
    // kPlayerKinds without adding a colour would leave the new one black.
    const Rgb kPlayerColours[kPlayerKinds] = {{200, 90, 220}, {250, 200, 60}, {80, 200, 240}, {110, 220, 120}};
    // Draws one titled plot with its legend and a line per kind of player, in the block starting
    // at top. value receives the level counted from 1, and an empty result breaks the line.
    // maxValue must be above 0, since it is a divisor.
    auto drawSeries = [&](int top, const std::string& title, int maxValue,
                          const std::function<std::optional<int>(int level, PlayerKind k)>& value) {
        const int qy = top + plotTitleH;
        cv.Text(margin, qy - plotTitleH + 4, title, 3, kText);
        int kx = margin + Canvas::TextWidth(title, 3) + 40;
        for (PlayerKind k : kAllPlayers) {
            cv.FillRect(kx, qy - plotTitleH + 6, 24, 10, kPlayerColours[static_cast<int>(k)]);
            // The width returned by Text moves the next legend entry along, so names of different
            // lengths do not overlap.
            kx += 30 + cv.Text(kx + 30, qy - plotTitleH + 4, PlayerName(k), 2, kText) + 20;
        }
        cv.FillRect(px, qy + ph, pw, 2, kDim);
        cv.FillRect(px - 2, qy, 2, ph + 2, kDim);
        // Values above maxValue are held at the top edge, so a line cannot run up into the title.
        auto yOfValue = [&](int v) { return qy + ph - ph * static_cast<double>(std::min(v, maxValue)) / maxValue; };
        for (int q = 0; q <= 4; ++q) {
            int v = maxValue * q / 4;
            int y = static_cast<int>(yOfValue(v));
            if (q > 0) cv.FillRect(px, y, pw, 1, kHole);
            std::string label = std::to_string(v);
            cv.Text(px - 8 - Canvas::TextWidth(label, 2), y - 5, label, 2, kDim);
        }
        for (PlayerKind k : kAllPlayers) {
            std::optional<std::pair<double, double>> prev;
            for (int i = 0; i < count; ++i) {
                std::optional<int> v = value(i + 1, k);
                if (!v) {
                    prev.reset();
                    continue;
                }
                std::pair<double, double> p{xOf(i), yOfValue(*v)};
                if (prev) cv.Line(prev->first, prev->second, p.first, p.second, 1.5, kPlayerColours[static_cast<int>(k)]);
                prev = p;
            }
        }
    };
    // Starting at 10 keeps the scale from stretching when the means are small, and rules out a
    // zero maximum.
    int maxSwipes = 10;
    for (int level = 1; level <= count; ++level)
        if (const LevelModel* m = figures.Model(level); m && m->Played)
            for (PlayerKind k : kAllPlayers) maxSwipes = std::max(maxSwipes, m->Player(k).MeanSwipes100 / 100);
    // This is the end of the first plot's block, equal to margin * 2 + gridH + plotBlock.
    const int swipesTop = py + ph + 30 + margin;
    drawSeries(swipesTop, "MEAN SWIPES TO WIN", maxSwipes, [&](int level, PlayerKind k) -> std::optional<int> {
        const LevelModel* m = figures.Model(level);
        if (!m || !m->Played) return std::nullopt;
        return m->Player(k).MeanSwipes100 / 100;
    });
    drawSeries(swipesTop + plotBlock, "STILL PLAYING (PERCENT)", 100, [&](int level, PlayerKind k) -> std::optional<int> {
        // Levels count from 1 and the rows from 0, so there must be a row for each level in the
        // table. Dividing by 10000 turns 1000000 into 100 percent.
        return figures.Funnel()[static_cast<size_t>(level - 1)][static_cast<size_t>(k)] / 10000;
    });
    return Save(cv, a.file, out, err);
}

}  // namespace rf
