/*
 * Converts between the centred numbers of authored pieces, which skip 0, and board cells or
 * drawing positions. It also sorts piece types into supported and refused, and compares layouts.
 */
#include "game/level/LevelData.h"

#include <algorithm>

namespace rf {

std::string GridPieceTypeName(GridPieceType t) {
    static const char* const names[] = {"Default",  "Blank",    "Junction", "Bridge",   "SnakePiece",
                                        "Arrow",    "LongCat",  "Door",     "PinBall",  "PullPin",
                                        "PushHole", "PushCube", "FinishLine", "Entry"};
    auto v = static_cast<int32_t>(t);
    // The bound must follow the length of names.
    if (v >= 0 && v <= 13) return names[v];
    return std::to_string(v);
}

bool IsSupportedPieceType(GridPieceType t) {
    auto v = static_cast<int32_t>(t);
    return v >= 0 && v <= 8 && t != GridPieceType::Junction;
}

bool IsRefusedPieceType(GridPieceType t) {
    auto v = static_cast<int32_t>(t);
    return t == GridPieceType::Junction || (v >= 9 && v <= 13);
}

namespace {
// One axis of PieceCoord in 64 bits: a centred number near the ends of int would overflow.
// The result is pinned to the int range, where it still lies outside any board.
int32_t CellIndex(int32_t count, int32_t centred) {
    // With 6 columns, -1 gives 3 - 1 = 2 and 1 gives 3 + 1 - 1 = 3, so the two numbers beside the
    // centre line are neighbours; 0 also gives 3.
    int64_t v = static_cast<int64_t>(count / 2) + centred - (centred <= 0 ? 0 : 1);
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
}  // namespace

Coord PieceCoord(int32_t cols, int32_t rows, int32_t x, int32_t y) {
    // Coord takes the row first, so y comes before x here.
    return {CellIndex(rows, y), CellIndex(cols, x), 0};
}

Vec3 PieceDrawPosition(const GridPieceData& piece) {
    // Centres of cells: -1 becomes -0.5, while 0 and 1 both become 0.5.
    auto half = [](int32_t v) { return v <= 0 ? static_cast<float>(v) + 0.5f : static_cast<float>(v) - 0.5f; };
    return {half(piece.x), half(piece.y), 0};
}

int32_t CentredNumber(int32_t index, int32_t count) {
    // With a count of 6, index 2 gives -1 and index 3 skips 0 to give 1.
    int32_t v = index - count / 2;
    return v < 0 ? v : v + 1;
}

// Pieces are compared by position in the list, so the same pieces in another order count as
// different.
bool SameLayout(const LevelData& a, const LevelData& b) {
    if (a.rows != b.rows || a.cols != b.cols || a.grid.size() != b.grid.size()) return false;
    for (size_t i = 0; i < a.grid.size(); ++i) {
        const GridPieceData &p = a.grid[i], &q = b.grid[i];
        if (p.type != q.type || p.dir != q.dir || p.x != q.x || p.y != q.y) return false;
    }
    return true;
}

}  // namespace rf
