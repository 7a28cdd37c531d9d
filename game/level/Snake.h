#pragma once
// The train: a head followed by cars. It is placed at the start of a level (waiting below the
// grid or stacked on one cell), turns a swipe into a planned straight move, runs the move frame
// by frame along its path list and reports the outcome to the game flow.
//
// The rules (placement, planning, the bookkeeping at the end of a move and the success and
// dead-end checks) are the pure rule core's (game/level/rules/Train.h), so that the solver and
// the tools play by exactly the same rules; this component owns the objects and the motion.
#include <functional>
#include <vector>

#include "engine/engine.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/renderer.h"
#include "game/level/Coord.h"
#include "game/level/Direction.h"
#include "game/level/LevelData.h"
#include "game/level/LevelSession.h"
#include "game/level/SidingLayout.h"
#include "game/level/rules/Train.h"

namespace rf {

class Grid;
class GridPiece;
class SnakePiece;

// What the train tells whoever plays it, in the order it happens: a swipe that could not move
// (Blocked), a move set off (Started), a car to collect taken on the way (CarTaken), an arrow
// that stopped the move (ArrowHit), the move run to its end (Finished); Success and NoWay come
// from the checks CheckSuccess and CheckNoWay when called on their own.
enum class MoveStage { Blocked, Started, CarTaken, ArrowHit, Finished, Success, NoWay };

class Snake : public Component {
public:
    Ref<SceneObject> tail;  // hidden at every reset
    Ref<Renderer> HeadRenderer;
    TypedTemplate<SnakePiece> snakePieceTemplate;
    Ref<SceneObject> snakeHead;
    // Two per theme: 2t the head and the second, fourth, ... car; 2t + 1 the first, third, ... car.
    std::vector<MaterialPtr> skinMaterials;
    Direction startDirection = Direction::Top;
    Ref<GridPiece> currentPiece;  // under the head
    bool isLongCat = false;
    rf::LevelData LevelData;
    float MoveSpeed = 1;  // cells per second
    Coord HeadCoord;
    int currentMoveEndIdx = 0;
    int SnakePieceEated = 0;  // collected during the current move, not yet added
    Ref<GridPiece> LongCatPiece;
    bool IsMoving = false;
    int headPathIndex = 0;
    bool backward = false;

    // Wired by the scene: the board whose space the train shares.
    Ref<Grid> grid;
    // Wired by the scene: builds the track the waiting train stands on under `root` (the look's),
    // given the board cell it joins and then the waiting line's cells shown on open track from the
    // head's; `shed` when the rest of the line waits in a shed at the end of them. None for a
    // stacked start.
    void (*buildSiding)(SceneObject& root, const std::vector<Vec3>& line, bool shed) = nullptr;

    // Told of every stage of every move (the game flow sets it: it alone turns moves into
    // sounds, haptics and screens). The report is the session's.
    std::function<void(const MoveReport&, MoveStage)> onMove;

    // The level session this train shows; without one the train keeps its own, started on
    // the grid's board at each Reset. Bind before Reset.
    void Bind(LevelSession* session) { m_bound = session; }
    LevelSession& Session() { return m_bound ? *m_bound : m_ownSession; }
    const LevelSession& Session() const { return m_bound ? *m_bound : m_ownSession; }

    // Places the train for a new level on the grid's current board. Throws LevelError when a
    // waiting line cannot be laid out.
    void Reset(const rf::LevelData& levelData);
    // Starts a move in a swipe's direction; ignored while a move runs.
    void MoveSnake(bool horizontal, int sign);
    // The same for a direction: the session plays the move, the train animates its report.
    void Swipe(Direction d);
    // Backs the train up as a swipe toward the first car would; ignored while a move runs and
    // when no such swipe exists (before the first move, a stacked first car).
    void Undo();
    // Plans the move in startDirection; true when at least one step is possible.
    bool RefreshPath();

    Coord GetNextCoord(Coord coord, Direction direction) const { return rf::GetNextCoord(coord, direction); }
    GridPiece* GetNextPiece(Coord coord, Direction direction) const;
    void ResetHeadSkin();
    void ResetSnakeSKin();
    int GetExt(int gridCols, int length, int startSign, Coord startCoordinate) const {
        return rf::GetExt(gridCols, length, startSign, startCoordinate);
    }
    void EnterPiece(GridPiece* piece);
    void ExitPiece(GridPiece* piece);
    // A piece's car to collect was taken (the piece calls it): counted in SnakePieceEated, it
    // joins at the end of the move.
    void CarTaken();

    // Motion helpers.
    void UpdateMoveHead(float distance);
    std::optional<Coord> GetTarCoord(int currentIndex, int endIndex) const;
    Vec3 Coord2WorldPos(Coord c) const;
    // Where a part on cell c is shown: the board's cells where they are, the waiting line's
    // along the siding (SidingLayout).
    Vec3 PartPosition(Coord c) const;
    Quat GetPieceRotation(int pathIndex) const;
    Vec3 GetOffset(Coord from, Coord to, float p) const;
    float GetTiltAngle(Coord from, Coord to, float p) const;
    static float InverseLerp(Vec3 a, Vec3 b, Vec3 v);
    // A collected car joins the end of the train; it shakes after n x 0.12 seconds.
    void AddSnakePiece(int n);

    // End-of-move checks on the standing train; each returns whether it fired (and tells the
    // game flow when it did).
    bool CheckSuccess();
    bool CheckNoWay();
    bool IsWay(Coord c) const;
    // Starts the success wave down the train; returns its length in seconds.
    float OnSucc();

    // One frame of motion of dt game seconds (Update runs it while IsMoving).
    void MotionStep(float dt);

    const std::vector<Coord>& pathCoords() const { return m_train.Path; }
    Coord startCoord() const { return m_train.StartCoord; }
    int Length() const { return m_train.Length; }
    int TargetLength() const { return m_train.TargetLength; }
    const std::vector<Ref<SnakePiece>>& SnakePieces() const { return m_snakePieces; }
    SceneObject* Siding() const { return m_siding.Get(); }
    const SidingLayout& SidingCells() const { return m_sidingLayout; }
    // The cell's place on the waiting line (SidingLayout::Cells), or -1 for a cell not on it.
    int WaitingIndex(Coord c) const;
    // Cars not yet out of the siding's shed (0 without one).
    int CarsInShed() const { return m_carsInShed; }
    SnakePiece* Car(int i) const;
    int CarCount() const { return static_cast<int>(m_snakePieces.size()); }
    bool IsHitArrow() const { return m_isHitArrow; }
    Vec3 MoveDir() const { return m_moveDir; }
    const TrainState& State() const { return m_train; }
    const MovePlan& Plan() const { return m_plan; }
    // A short push of the head toward a swipe that moved nothing, springing back to its cell.
    void BumpHead(Direction d);
    // Turns the engine along the train: away from the first car (or the cell behind it).
    void FaceAlongTrain();
    static constexpr float kBumpShare = 0.25f;  // of a cell
    static constexpr float kBumpSeconds = 0.18f;
    // The result of the last finished move (or of the last swipe that could not move).
    const MoveOutcome& LastOutcome() const { return m_lastOutcome; }
    // The report of the move running or last made.
    const MoveReport& Report() const { return m_report; }

    void Update() override;

private:
    const Board& GetBoard() const;
    GridPiece* PieceAt(Coord c) const;
    SnakePiece* CreateCar();
    void OrientHead(Vec3 direction);
    void MoveCar(SnakePiece& car, float budget);
    void FinishMoving();
    void Animate(MoveReport report);
    void BuildSiding(const TrainSetup& setup);
    void IndexWaitingCells();
    // Hides the cars inside the shed and counts the ones not yet out of it.
    void UpdateShed();
    void Tell(MoveStage stage) {
        if (onMove) onMove(m_report, stage);
    }

    LevelSession* m_bound = nullptr;
    Ref<SceneObject> m_siding;
    SidingLayout m_sidingLayout;
    std::vector<Coord> m_waitingCells;  // the waiting line's cells, by their place on it
    // Places on the line by cell: rows below the board from the first, columns from m_waitingCol0.
    std::vector<int> m_waitingAt;
    int m_waitingRows = 0, m_waitingCols = 0, m_waitingCol0 = 0;
    int m_carsInShed = 0;
    LevelSession m_ownSession;
    MoveReport m_report;
    // The train as shown: the session's between moves, the path of the move while it runs.
    TrainState m_train;
    MovePlan m_plan;
    MoveOutcome m_lastOutcome;
    std::vector<Ref<SnakePiece>> m_snakePieces;
    int m_snakePieceNum = 0;
    Vec3 m_moveDir;
    bool m_isHitArrow = false;
};

}  // namespace rf
