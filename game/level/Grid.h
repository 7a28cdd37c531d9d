#pragma once
// The level's board: rows x cols pieces built from a layout, centred on the origin of its own
// space, one unit per cell. The train shares that space (same uniform scale).
#include "engine/engine.h"
#include "game/level/Coord.h"
#include "game/level/LevelData.h"
#include "game/level/Matrix.h"
#include <optional>

#include "game/level/rules/Board.h"
#include "game/level/rules/MoveGraph.h"

namespace rf {

class Engine;
class GridPiece;
class Snake;

class Grid : public Component {
public:
    rf::LevelData LevelData;
    Matrix<Ref<GridPiece>> Pieces;
    float Width = 10;  // of the whole grid, in the parent's units
    // The largest side Reset builds: a level file's limit. Benchmarks raise it to see how the
    // costs grow past it.
    int MaxSide = kMaxBoardSide;

    // Wired by the scene: the template holder and the train that shares this grid's space.
    Ref<Engine> engine;
    Ref<Snake> snake;

    // Rebuilds the grid for a layout. Throws LevelError (naming the layout index when given and
    // the cell) for a refused piece, an arrow without a single direction, a missing cell or a
    // side above MaxSide; the
    // pieces built up to then stay until the next reset.
    void Reset(const rf::LevelData& levelData, int layoutIndex = -1);

    Coord Pos2Coord(Vec3 p) const;
    Vec3 Coord2Pos(Coord c) const;

    // The piece at a cell (Height ignored), or nullptr outside the grid.
    GridPiece* PieceAt(Coord c) const;
    // The rule view of the current layout; empty before the first reset.
    const Board& GetBoard() const { return m_board; }
    // Every state of the current level with its distance to a win, for the hint: built a few
    // thousand states a frame from the level's load on (finished at once if asked for sooner)
    // and kept while the same layout is played.
    static constexpr int32_t kGraphStatesPerFrame = 2000;
    const MoveGraph& Moves();
    bool MovesReady() const { return m_moves && m_moves->Ready(); }
    void Update() override;
    // A swipe refused by the arrow at `c`: its marker over the cars flashes.
    void FlashArrow(Coord c);
    // Shows each arrow's raised marker while a part of the standing train is on it (the car
    // would hide the arrow). Update runs it between moves.
    void CoverArrows(const std::vector<Coord>& path, int parts);
    // Counts resets, so that what was shown for one level is not kept into the next.
    int Generation() const { return m_generation; }

private:
    Board m_board;
    std::optional<MoveGraph> m_moves;
    int m_generation = 0;
};

}  // namespace rf
