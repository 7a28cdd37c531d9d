#pragma once
// One cell of the board: a block or a passable piece, with the models it shows (car to
// collect, arrow, bridge, door, pin ball) and the answers the train asks while it moves.
// The rule answers (state, ramps, offsets, tilts) come from the cell of the board's rule view.
#include <vector>

#include "engine/engine.h"
#include "game/level/Coord.h"
#include "game/level/LevelData.h"
#include "game/level/rules/Board.h"

namespace rf {

class Arrow;
class Engine;
class Grid;

class GridPiece : public Component {
public:
    Ref<Engine> engine;
    TypedTemplate<Arrow> arrowTemplate;
    ObjectTemplate bridgeTemplate;
    Ref<SceneObject> body;  // the raised block, shown for blocks
    Ref<Arrow> arrow;       // made for arrow pieces
    Ref<SceneObject> snakePiece;
    Ref<SceneObject> door;
    Ref<SceneObject> pinBall;
    std::vector<Ref<SceneObject>> fx;  // element 1 plays when the car to collect is taken
    // Makes a hidden model (into its field above) the first time the piece needs it: most cells
    // of a board never show theirs. Set by the template; without it the fields are used as wired.
    enum class Model { Body, SnakePiece, Door, PinBall, Fx };
    void (*buildModel)(GridPiece& piece, Model model) = nullptr;

    GridPieceState state = GridPieceState::Passable;
    bool isBridgeRamp = false;
    GridPieceType type = GridPieceType::Blank;
    GridPieceDirection dir = GridPieceDirection::None;       // as authored
    GridPieceDirection rampAxis = GridPieceDirection::None;  // for a ramp: its bridge's axis
    rf::Coord Coord;

    // Builds the piece for one authored cell. Throws LevelError for a refused type or an arrow
    // without a single direction.
    void Setup(Grid* grid, const LevelData& levelData, const GridPieceData& pieceData);
    // Takes the bridge-ramp link of this cell once the whole grid exists.
    void SetupGrid(Grid& grid);

    bool IsBridge() const { return type == GridPieceType::Bridge; }
    bool IsLongCat() const { return type == GridPieceType::LongCat; }
    bool IsEated() const { return m_eated; }
    const rf::Coord& BridgeCoord() const { return m_bridgeCoord; }

    // The train's head or a car enters the cell; true when that took the car waiting here.
    bool OnEnter();
    // Depth offset (car frame) and tilt in degrees of a car on this cell making the step dir.
    Vec3 GetOffset(rf::Coord step) const;
    float GetTiltAngle(rf::Coord step) const;
    // Moves the block to depth z (shown at once when it was hidden).
    void MoveBlockDown(float z, float duration);

    Grid* GetGrid() const { return m_grid.Get(); }
    // This piece as the rules see it.
    BoardCell RuleCell() const;

private:
    void Need(Model model);
    Ref<Grid> m_grid;
    rf::Coord m_bridgeCoord;
    bool m_eated = false;
};

}  // namespace rf
