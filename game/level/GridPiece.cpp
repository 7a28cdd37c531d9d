/*
 * Turns one authored layout cell into a scene object and answers the train as it moves over it.
 * Grid::Reset calls Setup for each authored cell first, then SetupGrid once every cell has its
 * piece, since ramp data is read from the finished rule view. Models are requested through Need
 * just before they are shown or moved, so callers still allow for a null one. During play OnEnter
 * changes what the cell shows and reports a taken car to the train.
 */
#include "game/level/GridPiece.h"

#include <cstdio>

#include "engine/tween/transform_tweens.h"
#include "game/level/Arrow.h"
#include "game/level/Grid.h"
#include "game/level/LevelError.h"
#include "game/level/Snake.h"

namespace rf {

namespace {
void Show(const Ref<SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

void GridPiece::Setup(Grid* grid, const LevelData& levelData, const GridPieceData& pieceData) {
    m_grid.Reset(grid);
    Coord = PieceCoord(levelData, pieceData);
    type = pieceData.type;
    if (grid) engine = grid->engine;

    transform().localPosition = PieceDrawPosition(pieceData);
    char prefix[48];  // built in place: a board names thousands of pieces
    // Two 32-bit ints take at most 11 characters each, so the prefix needs at most 36 plus the
    // terminator and fits in 48.
    std::snprintf(prefix, sizeof prefix, "GridPiece_(%d,%d)_", static_cast<int>(Coord.Row),
                  static_cast<int>(Coord.Col));
    std::string& name = gameObject().name;
    name.assign(prefix);
    name += GridPieceTypeName(type);

    // Every type starts as a passable, non-ramp cell; below, only Default turns it into a blocked
    // one.
    isBridgeRamp = false;
    rampAxis = GridPieceDirection::None;
    state = GridPieceState::Passable;
    dir = pieceData.dir;

    // The piece doesn't know its layout's index, so it passes -1 and the error names just the
    // cell.
    if (IsRefusedPieceType(type))
        throw LevelError(-1, Coord, "piece type " + GridPieceTypeName(type) + " is not implemented");
    switch (type) {
        case GridPieceType::Default:
            Need(Model::Body);
            Show(body, true);
            state = GridPieceState::Blocked;
            break;
        case GridPieceType::Bridge:
            if (SceneObject* b = bridgeTemplate.Instantiate(&gameObject())) {
                // Any direction but Horizontal, None included, gets the quarter turn, applied on
                // top of the template's own rotation.
                if (dir != GridPieceDirection::Horizontal)
                    b->transform().localRotation =
                        Quat::AngleAxis(90, Vec3::Forward()) * b->transform().localRotation;
            }
            break;
        case GridPieceType::SnakePiece:
            Need(Model::SnakePiece);
            Show(snakePiece, true);
            break;
        case GridPieceType::Arrow: {
            auto d = ToDirection(dir);
            if (!d)
                throw LevelError(
                    -1, Coord,
                    std::string("an arrow needs the direction Top, Right, Bottom or Left, not ") +
                        GridPieceDirectionName(dir));
            arrow.Reset(arrowTemplate.Instantiate(&gameObject()));
            if (arrow) arrow->Setup(static_cast<int>(*d));
            break;
        }
        case GridPieceType::LongCat:
            // Grid::Reset clears this link before building pieces, so it always belongs to the
            // current layout.
            if (grid && grid->snake) {
                grid->snake->isLongCat = true;
                grid->snake->LongCatPiece.Reset(this);
            }
            break;
        case GridPieceType::Door:
            Need(Model::Door);
            Show(door, true);
            break;
        case GridPieceType::PinBall:
            Need(Model::PinBall);
            Show(pinBall, true);
            break;
        default:
            break;
    }
}

void GridPiece::Need(Model model) {
    if (!buildModel) return;
    bool missing = false;
    switch (model) {
        case Model::Body: missing = !body; break;
        case Model::SnakePiece: missing = !snakePiece; break;
        case Model::Door: missing = !door; break;
        case Model::PinBall: missing = !pinBall; break;
        // OnEnter shows element 1, so a list of one still counts as missing.
        case Model::Fx: missing = fx.size() < 2; break;
    }
    if (missing) buildModel(*this, model);
}

void GridPiece::SetupGrid(Grid& grid) {
    const BoardCell* cell = grid.GetBoard().At(Coord);
    if (!cell || !cell->IsBridgeRamp) return;
    isBridgeRamp = true;
    rampAxis = cell->RampAxis;
    m_bridgeCoord = cell->BridgeCoord;
}

// The ramp fields are meaningful only after SetupGrid has run.
BoardCell GridPiece::RuleCell() const {
    BoardCell c;
    c.Present = true;
    c.Type = type;
    c.State = state;
    c.Dir = dir;
    c.Cell = Coord;
    c.IsBridgeRamp = isBridgeRamp;
    c.RampAxis = rampAxis;
    c.BridgeCoord = m_bridgeCoord;
    return c;
}

bool GridPiece::OnEnter() {
    if (type == GridPieceType::SnakePiece) {
        // A car is taken once: if three parts enter in turn, the first gets true and the other two
        // false.
        if (m_eated) return false;
        m_eated = true;
        Need(Model::Fx);
        if (fx.size() > 1) Show(fx[1], true);
        Show(snakePiece, false);
        // The train counts the car and tells its player; the piece only shows it taken.
        if (m_grid && m_grid->snake) m_grid->snake->CarTaken();
        return true;
    }
    if (type == GridPieceType::Arrow && arrow) arrow->PlayFx();
    return false;
}

Vec3 GridPiece::GetOffset(rf::Coord step) const {
    return RuleCell().GetOffset(step);
}
float GridPiece::GetTiltAngle(rf::Coord step) const {
    return RuleCell().GetTiltAngle(step);
}

void GridPiece::MoveBlockDown(float z, float duration) {
    Need(Model::Body);
    if (!body) return;
    // Only a visible block is animated; a hidden one appears at z at once and ignores duration.
    if (body->activeSelf()) {
        DOLocalMoveZ(body->transform(), z, duration);
    } else {
        body->SetActive(true);
        body->transform().SetLocalPositionZ(z);
    }
}

}  // namespace rf
