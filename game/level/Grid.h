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
    // Every state of the current level with its distance to a win, for the hint: built from
    // the level's load on, a share each frame (finished at once if asked for sooner), and kept
    // while the same layout is played. Its budget holds on every legal board: at most
    // kGraphMaxStates states (some 15 MB on a 32 x 32 board; past it the graph is left
    // incomplete), and per frame about kGraphCellStepsPerFrame cell visits, i.e. 2000 states
    // of an 8 x 8 board but 125 of a 32 x 32 one, so a frame's share costs the same on any.
    static constexpr int64_t kGraphMaxStates = 50'000;
    static constexpr int64_t kGraphCellStepsPerFrame = 2000 * 64;
    static int32_t GraphStatesPerFrame(const Board& board);
    // States the hint's own search from the train may visit when the graph is incomplete.
    static constexpr int64_t kHintSearchStates = 5'000;
    const MoveGraph& Moves();
    // The hint for the standing train: from the graph when it holds every state, otherwise
    // (a board past the graph's budget) from a search from the train.
    Hint HintFor(const TrainState& state);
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
