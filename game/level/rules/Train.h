#pragma once
// The train's rule state and its moves, as pure functions over a Board.
//
// The path is the train's memory, front to back: entry 0 is the head, entry i + 1 the cell of
// car i, and the rest is the trail the train's end has left (waiting cells included). A
// forward move puts the cells the head enters at the front; a backward move gives cells back
// from the front. Between moves the head is at path index 0 and car i at index i + 1.
//
// A move is planned (PlanMove), begun (BeginMove puts the entered cells on the path so the
// parts can be driven along it frame by frame) and finished (FinishMove: parts snapped to
// their ends, cells given back, collected cars joined, success / arrow / dead-end check).
// ApplySwipe does all three at once for tools and tests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "game/level/Coord.h"
#include "game/level/Direction.h"
#include "game/level/rules/Board.h"

namespace rf {

struct TrainState {
    std::vector<Coord> Path;
    int Length = 0;        // parts, head included
    int TargetLength = 0;  // parts the train must have to win
    Coord StartCoord;      // the head's cell when the level began (the one cell outside the grid it may enter)
    bool Placed = false;   // false when the layout has neither an entry nor a LongCat piece
    bool Stacked = false;  // started stacked on a LongCat piece
    int InitialPathLength = 0;     // the start's entries, which stay at the end of the path for good
    std::vector<uint8_t> Eaten;    // per cell index: its car to collect has been taken
    int EatenCount = 0;
    Direction StartDirection = Direction::Top;  // direction of the current or last move
    bool MoveBegun = false;                     // BeginMove ran and FinishMove has not

    Coord HeadCoord() const { return Path.empty() ? StartCoord : Path[0]; }
    int CarCount() const { return Length > 0 ? Length - 1 : 0; }
    // Between moves: the cell of car i.
    Coord CarCoord(int i) const { return Path[static_cast<size_t>(i) + 1]; }
    // Entries behind the last car.
    int TrailLength() const { return static_cast<int>(Path.size()) - Length; }
    bool IsEaten(const Board& board, Coord c) const {
        return board.Contains(c) && Eaten[static_cast<size_t>(board.CellIndex(c))] != 0;
    }
};

// Where the parts of a new train stand, for the scene to place its objects.
struct TrainSetup {
    TrainState State;
    Vec3 HeadPosition;
    std::vector<Vec3> CarPositions;  // car k, front to back, in the train's space (depth = stack height)
    int StartSign = 1;               // first direction of the waiting line: +1 right, -1 left
    int Ext = 0;                     // extra columns on each side of the waiting area
};

// Places the train for a board: waiting below the entry in a zig-zag line, or stacked on the
// LongCat piece, or not at all. Throws LevelError when a waiting line cannot be laid out
// (fewer than two columns).
TrainSetup SetupTrain(const Board& board);

// Extra columns on each side that the waiting line needs to turn at most 5 times.
int GetExt(int gridCols, int length, int startSign, Coord startCoord);

struct MovePlan {
    Direction Dir = Direction::Top;
    bool Moved = false;     // at least one step
    bool Backward = false;  // backs up along the trail
    bool HitArrow = false;  // stopped by an arrow pointing elsewhere
    // Backward: cells backed up. Forward: 0 (every part ends one entry ahead of where the
    // entered cells leave it).
    int CurrentMoveEndIdx = 0;
    std::vector<Coord> Inserted;  // forward: the cells the head enters, nearest first
    std::vector<Coord> Eats;      // cells whose car to collect this move takes, each once
    // Path index of the head once the move has begun (forward: cells entered; backward: 0).
    int HeadPathIndex = 0;

    int CarPathIndex(int car) const { return HeadPathIndex + car + 1; }
    // Path index at which a part's move ends: head -1, cars 0..n-1.
    int EndIndex(int part) const { return part < 0 ? CurrentMoveEndIdx : part + CurrentMoveEndIdx + 1; }
    int Steps() const { return Backward ? CurrentMoveEndIdx : static_cast<int>(Inserted.size()); }
    Vec3 MoveDir() const { return DirectionVector(Dir); }
};

enum class MoveResult {
    NotMoved,  // no step possible (the head only turns)
    Stopped,   // moved; the board is not full and the head has a way on
    NoWay,     // moved into a dead end
    Arrow,     // stopped by a wrong-way arrow (moved or not)
    Success,   // the board is full
};
const char* MoveResultName(MoveResult r);

struct MoveOutcome {
    MoveResult Result = MoveResult::NotMoved;
    bool Moved = false;
    bool HitArrow = false;
    int CarsAdded = 0;  // collected cars joined at the end of the train
};

// Plans a straight move from the standing train. Pure.
MovePlan PlanMove(const Board& board, const TrainState& state, Direction dir);
// Puts the entered cells at the front of the path (forward moves) and marks the move begun.
void BeginMove(TrainState& state, const MovePlan& plan);
// Ends the move: begins it first if needed, snaps every part to its end, gives back the cells
// of a backward move, joins collected cars and runs the end-of-move checks.
MoveOutcome FinishMove(const Board& board, TrainState& state, const MovePlan& plan);
// Plan, begin and finish in one go. A swipe with no step changes nothing but the direction.
MoveOutcome ApplySwipe(const Board& board, TrainState& state, Direction dir);

// The next path entry toward the end of a move for a part at path index `current`, or none.
std::optional<Coord> GetTarCoord(const std::vector<Coord>& path, bool backward, int current, int end);

// End-of-move checks on the standing train.
bool CheckSuccess(const Board& board, const TrainState& state);
bool IsWay(const Board& board, const TrainState& state, Coord c);
bool CheckNoWay(const Board& board, const TrainState& state);  // true: a dead end

// Plain-text move lists: "up right down" (commas or spaces); nullopt on an unknown word.
std::optional<std::vector<Direction>> ParseMoves(const std::string& text);
std::string MovesToText(const std::vector<Direction>& moves);

}  // namespace rf
