#pragma once
// The authored level content: layouts (pieces by centred x/y) and the level table.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "game/level/Coord.h"
#include "game/level/Direction.h"

namespace rf {

enum class GridPieceType : int32_t {
    Default = 0,  // a block
    Blank = 1,
    Junction = 2,
    Bridge = 3,
    SnakePiece = 4,  // a car to collect
    Arrow = 5,
    LongCat = 6,  // the stacked start
    Door = 7,
    PinBall = 8,
    PullPin = 9,
    PushHole = 10,
    PushCube = 11,
    FinishLine = 12,
    Entry = 13,
    // Values above 13 build a plain passable cell.
};

enum class GridPieceState : int32_t { Passable = 0, Blocked = 1 };

// Name of a type for messages and object names ("Blank", "Bridge"); the number for unknown values.
std::string GridPieceTypeName(GridPieceType t);
// The eight types a layout is authored with.
bool IsSupportedPieceType(GridPieceType t);
// Types whose building stops a level from loading (Junction and PullPin..Entry); any other
// unknown value builds a plain passable cell.
bool IsRefusedPieceType(GridPieceType t);

struct GridPieceData {
    GridPieceType type = GridPieceType::Default;
    GridPieceDirection dir = GridPieceDirection::None;
    int32_t x = 0;  // centred column number: -1 left of the centre line, 1 right of it
    int32_t y = 0;  // centred row number: -1 below the centre line, 1 above it
};

// The largest side a layout may have: the largest board that still plays at 60 frames per second
// (bench/big_board_bench.cpp); a larger one would stutter, and a huge one could ask for a huge table.
inline constexpr int32_t kMaxBoardSide = 32;

struct LevelData {
    int32_t cols = 0;
    int32_t rows = 0;
    // Carried with the layout but not read by play.
    int32_t snakeLength = 0;
    float cameraSize = 0;
    int32_t moveCount = 0;
    float duration = 0;
    std::vector<GridPieceData> grid;
};

struct LevelDatas {
    std::vector<LevelData> Datas;
};

namespace GameTable {
struct LevelData {
    int32_t LevelID = 0;
    std::string Name;
    int32_t Index = 0;  // which layout of LevelDatas::Datas this level plays
    int32_t Guide = 0;
    bool Key = false;
    bool Bonus = false;
};
}  // namespace GameTable

struct LevelTable_LevelDatas {
    std::vector<GameTable::LevelData> LevelDatas;
};

// Cell of a piece: centred numbers to row/column (a 0 reads like 1).
Coord PieceCoord(int32_t cols, int32_t rows, int32_t x, int32_t y);
inline Coord PieceCoord(const LevelData& level, const GridPieceData& piece) {
    return PieceCoord(level.cols, level.rows, piece.x, piece.y);
}
// Where a piece is drawn in the grid's space (one unit per cell, centred on the origin).
Vec3 PieceDrawPosition(const GridPieceData& piece);
// The same counts and the same pieces in the same order (the fields the game does not read aside).
bool SameLayout(const LevelData& a, const LevelData& b);
// Inverse of PieceCoord for even counts: the centred numbers of a cell.
int32_t CentredNumber(int32_t index, int32_t count);

}  // namespace rf
