#pragma once
// The rule view of a level's grid: one cell per (row, col) with its type, state, orientation
// and bridge-ramp link, plus the grid's coordinate <-> position mapping. Built from a layout
// the way the scene grid builds its pieces, so that play and the tools agree on every rule.
#include <optional>
#include <vector>

#include "engine/math.h"
#include "game/level/Coord.h"
#include "game/level/LevelData.h"
#include "game/level/Matrix.h"

namespace rf {

struct BoardCell {
    static constexpr float kFloorBridgeRampZ = -0.45f;  // depth of a car on a ramp
    static constexpr float kFloorBridgeZ = -1.f;        // depth of a car riding over a bridge

    bool Present = false;  // a piece was built for this cell
    GridPieceType Type = GridPieceType::Default;
    GridPieceState State = GridPieceState::Blocked;
    GridPieceDirection Dir = GridPieceDirection::None;  // as authored: an arrow keeps its own direction
    Coord Cell;
    bool IsBridgeRamp = false;
    // For a ramp: its bridge's axis and cell. Kept apart from Dir so that an arrow beside a
    // bridge still admits moves its own way while it lifts cars as a ramp.
    GridPieceDirection RampAxis = GridPieceDirection::None;
    Coord BridgeCoord;
    Vec3 DrawPosition;   // where the piece is drawn, from its centred numbers
    int DataIndex = -1;  // index of the piece in the layout's grid list

    bool IsBridge() const { return Type == GridPieceType::Bridge; }
    bool IsLongCat() const { return Type == GridPieceType::LongCat; }
    bool IsArrow() const { return Type == GridPieceType::Arrow; }
    bool IsSnakePiece() const { return Type == GridPieceType::SnakePiece; }
    bool IsBlocked() const { return State == GridPieceState::Blocked; }
    bool IsPassable() const { return State == GridPieceState::Passable; }
    // The only move an arrow admits; empty for other pieces.
    std::optional<Direction> ArrowDirection() const { return IsArrow() ? ToDirection(Dir) : std::nullopt; }

    // Depth offset (car frame) and tilt in degrees of a car on this cell making the step `step`
    // (a difference of two neighbouring coordinates).
    Vec3 GetOffset(Coord step) const;
    float GetTiltAngle(Coord step) const;
    // A car on a ramp climbs when it steps toward the bridge.
    bool IsClimbing(Coord step) const;
};

class Board {
public:
    static constexpr int kMaxSide = kMaxBoardSide;

    Board() = default;
    // Throws LevelError naming the layout index and cell for a refused piece type, an arrow
    // without a single direction, a piece outside the rectangle or on a cell taken already, a
    // cell left without a piece, or a side above maxSide. A board without a train start is
    // built (the rules and the solver report it); the game refuses to play it.
    static Board Build(const LevelData& level, int layoutIndex = -1, int maxSide = kMaxSide);

    const LevelData& Level() const { return m_level; }
    int LayoutIndex() const { return m_layoutIndex; }
    int Rows() const { return m_cells.Rows; }
    int Cols() const { return m_cells.Cols; }
    const Matrix<BoardCell>& Cells() const { return m_cells; }

    // The cell under a coordinate (Height ignored); nullptr outside the grid.
    const BoardCell* At(Coord c) const {
        const BoardCell* cell = m_cells.Find(c);
        return cell && cell->Present ? cell : nullptr;
    }
    bool Contains(Coord c) const { return m_cells.Contains(c); }
    int CellIndex(Coord c) const { return c.Col + c.Row * m_cells.Cols; }
    int CellCount() const { return m_cells.Rows * m_cells.Cols; }

    // Centre of a cell in the grid's space; cells outside the grid lie on the same lattice.
    Vec3 Coord2Pos(Coord c) const;
    // The cell under a point of the grid's space (fractions dropped toward zero).
    Coord Pos2Coord(Vec3 p) const;
    // A coordinate as a position of the train's space: the cell centre, Height as depth.
    Vec3 Coord2WorldPos(Coord c) const {
        Vec3 p = Coord2Pos(c);
        p.z = static_cast<float>(c.Height);
        return p;
    }

    // The first passable cell of row 0 from column 0, where the waiting train enters.
    const std::optional<Coord>& Entry() const { return m_entry; }
    // The LongCat piece where a train starts stacked when row 0 has no entry (the last one built).
    bool IsLongCat() const { return m_longCat.has_value(); }
    const std::optional<Coord>& LongCatCoord() const { return m_longCat; }
    Vec3 LongCatPosition() const { return m_longCatPos; }

    // Parts the train starts with (one per passable cell without a car to collect, two per
    // bridge) and must end with (one per passable cell, two per bridge).
    int StartLength() const { return m_startLength; }
    int TargetLength() const { return m_targetLength; }
    int SnakePieceCount() const { return m_snakePieces; }

    // Blend of two cells' offsets and tilts for a part between `from` and `to`, p in 0..1;
    // outside the grid a cell contributes zero.
    Vec3 GetOffset(Coord from, Coord to, float p) const;
    float GetTiltAngle(Coord from, Coord to, float p) const;

private:
    LevelData m_level;
    int m_layoutIndex = -1;
    Matrix<BoardCell> m_cells;
    std::optional<Coord> m_entry;
    std::optional<Coord> m_longCat;
    Vec3 m_longCatPos;
    int m_startLength = 0;
    int m_targetLength = 0;
    int m_snakePieces = 0;
};

}  // namespace rf
