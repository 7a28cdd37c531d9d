/*
 * Turns a level layout into a checked grid of cells and answers where a car stands, lifts and
 * tilts on it. Build works in passes that depend on each other: it places the pieces, then links
 * bridges to their ramps, then counts the train lengths and finds the entry. A layout that breaks
 * a rule throws before a board is returned, so callers never get a half-built one.
 */
#include "game/level/rules/Board.h"

#include <cmath>

#include "game/level/LevelError.h"

namespace rf {

namespace {
int Sign(int v) { return (v > 0) - (v < 0); }
}  // namespace

// For a ramp one column left of its bridge, a step of +1 column climbs and -1 descends. A step
// across that axis has sign 0 and counts as descending.
bool BoardCell::IsClimbing(Coord step) const {
    Coord b = BridgeCoord - Cell;
    if (b.Horizontal() != 0) return Sign(step.Col) == b.Horizontal();
    return Sign(step.Row) == b.Vertical();
}

Vec3 BoardCell::GetOffset(Coord step) const {
    // The ramp test comes first, so a bridge that is also the ramp of a neighbouring bridge is
    // treated as a ramp.
    if (IsBridgeRamp) return {0, IsClimbing(step) ? -0.3f : 0.3f, kFloorBridgeRampZ};
    if (IsBridge()) {
        bool alongRow = step.Col != 0;
        // Only a car travelling along the bridge's axis rides on top; one crossing it passes
        // underneath at depth 0.
        if ((alongRow && Dir == GridPieceDirection::Horizontal) || (!alongRow && Dir == GridPieceDirection::Vertical))
            return {0, 0, kFloorBridgeZ};
    }
    return {0, 0, 0};
}

float BoardCell::GetTiltAngle(Coord step) const {
    if (IsBridgeRamp) return IsClimbing(step) ? -45.f : 45.f;
    return 0.f;
}

Board Board::Build(const LevelData& level, int layoutIndex, int maxSide) {
    Board b;
    b.m_level = level;
    b.m_layoutIndex = layoutIndex;
    if (level.rows <= 0 || level.cols <= 0)
        throw LevelError(layoutIndex, std::nullopt,
                         "rows and cols must be positive (got " + std::to_string(level.rows) + " x " +
                             std::to_string(level.cols) + ")");
    // Both size checks come before the matrix is allocated, so a bad layout can't ask for a
    // negative or huge one.
    if (level.rows > maxSide || level.cols > maxSide)
        throw LevelError(layoutIndex, std::nullopt,
                         "rows and cols must be at most " + std::to_string(maxSide) + " (got " +
                             std::to_string(level.rows) + " x " + std::to_string(level.cols) + ")");
    b.m_cells = Matrix<BoardCell>(level.rows, level.cols);

    // Every piece takes one cell of the rectangle: a piece outside it or a second piece for a
    // cell is refused, so the scene never holds more pieces than the board has cells.
    for (size_t i = 0; i < level.grid.size(); ++i) {
        const GridPieceData& data = level.grid[i];
        BoardCell cell;
        cell.Present = true;
        cell.Type = data.type;
        cell.Dir = data.dir;
        cell.Cell = PieceCoord(level, data);
        cell.DrawPosition = PieceDrawPosition(data);
        cell.DataIndex = static_cast<int>(i);
        cell.State = GridPieceState::Passable;
        BoardCell* slot = b.m_cells.Find(cell.Cell);
        if (!slot)
            throw LevelError(layoutIndex, cell.Cell,
                             "piece " + std::to_string(i) + " (x " + std::to_string(data.x) + ", y " +
                                 std::to_string(data.y) + ") lies outside the " + std::to_string(level.cols) +
                                 " x " + std::to_string(level.rows) + " grid");
        if (slot->Present)
            throw LevelError(layoutIndex, cell.Cell,
                             "piece " + std::to_string(i) + " is a second piece for this cell (the first is piece " +
                                 std::to_string(slot->DataIndex) + ")");
        if (IsRefusedPieceType(data.type))
            throw LevelError(layoutIndex, cell.Cell,
                             "piece type " + GridPieceTypeName(data.type) + " is not implemented");
        // Cells start as passable, and only Default pieces are turned into blocked ones here.
        switch (data.type) {
            case GridPieceType::Default: cell.State = GridPieceState::Blocked; break;
            case GridPieceType::Arrow:
                if (!ToDirection(data.dir))
                    throw LevelError(layoutIndex, cell.Cell,
                                     std::string("an arrow needs the direction Top, Right, Bottom or Left, not ") +
                                         GridPieceDirectionName(data.dir) + " (" +
                                         std::to_string(static_cast<int>(data.dir)) + ")");
                break;
            case GridPieceType::LongCat:
                b.m_longCat = cell.Cell;
                b.m_longCatPos = cell.DrawPosition;
                break;
            default: break;
        }
        *slot = cell;
    }

    // Link bridges to their ramps, walking the cells row by row.
    for (int r = 0; r < b.Rows(); ++r) {
        for (int c = 0; c < b.Cols(); ++c) {
            const BoardCell& cell = *b.m_cells.Find(r, c);
            if (!cell.Present) throw LevelError(layoutIndex, Coord(r, c), "no piece for this cell");
            if (!cell.IsBridge()) continue;
            bool horizontal = cell.Dir == GridPieceDirection::Horizontal;
            Coord ends[2] = {horizontal ? cell.Cell.Left() : cell.Cell.Bottom(),
                             horizontal ? cell.Cell.Right() : cell.Cell.Top()};
            for (Coord e : ends) {
                BoardCell* ramp = b.m_cells.Find(e);
                // A bridge at the edge has no cell on that side. A cell inside the grid without a
                // piece is skipped too, and throws when the walk reaches it.
                if (!ramp || !ramp->Present) continue;
                // A ramp between two bridges keeps the link of the one visited last.
                ramp->IsBridgeRamp = true;
                ramp->RampAxis = cell.Dir;
                ramp->BridgeCoord = cell.Cell;
            }
        }
    }

    for (const BoardCell& cell : b.m_cells) {
        if (!cell.IsPassable()) continue;
        if (cell.IsSnakePiece()) {
            b.m_targetLength += 1;
            b.m_snakePieces += 1;
        } else {
            // A bridge can hold two parts, one over and one under. Ten passable cells with one
            // bridge and two cars to collect give a start length of 7 + 2 = 9 and a target of 11.
            int n = cell.IsBridge() ? 2 : 1;
            b.m_startLength += n;
            b.m_targetLength += n;
        }
    }
    for (int c = 0; c < b.Cols(); ++c) {
        // Find can't return null here: the sides are positive and c stays within the columns.
        if (b.m_cells.Find(0, c)->IsPassable()) {
            b.m_entry = Coord(0, c);
            break;
        }
    }
    return b;
}

// The grid is centred on the origin: with 5 columns, column 0 lies at 0.5 - 2.5 = -2 and column 2
// at 0.
Vec3 Board::Coord2Pos(Coord c) const {
    return {static_cast<float>(c.Col) + 0.5f - static_cast<float>(Cols()) * 0.5f,
            static_cast<float>(c.Row) + 0.5f - static_cast<float>(Rows()) * 0.5f, 0};
}

Coord Board::Pos2Coord(Vec3 p) const {
    return {static_cast<int32_t>(std::trunc(p.y - 0.5f + static_cast<float>(Rows()) * 0.5f)),
            static_cast<int32_t>(std::trunc(p.x - 0.5f + static_cast<float>(Cols()) * 0.5f)), 0};
}

// Both cells are asked about the same step, so lift changes smoothly between them: halfway from a
// flat cell onto a ramp being climbed, the depth is -0.225.
Vec3 Board::GetOffset(Coord from, Coord to, float p) const {
    Coord step = to - from;
    const BoardCell* a = At(from);
    const BoardCell* b = At(to);
    Vec3 va = a ? a->GetOffset(step) : Vec3{};
    Vec3 vb = b ? b->GetOffset(step) : Vec3{};
    return va + (vb - va) * Mathf::Clamp01(p);
}

// A quarter of the way from a climbed ramp at -45 degrees to the bridge at 0, the tilt is -33.75.
float Board::GetTiltAngle(Coord from, Coord to, float p) const {
    Coord step = to - from;
    const BoardCell* a = At(from);
    const BoardCell* b = At(to);
    float ta = a ? a->GetTiltAngle(step) : 0.f;
    float tb = b ? b->GetTiltAngle(step) : 0.f;
    return ta + (tb - ta) * Mathf::Clamp01(p);
}

}  // namespace rf
