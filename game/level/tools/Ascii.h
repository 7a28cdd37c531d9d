#pragma once
// A layout as lines of text, top row first, one character per cell:
//   #  block (Default)        .  Blank            c  car to collect (SnakePiece)
//   ^ > v <  arrows           =  bridge along its row (Horizontal)
//   |  bridge along its column (Vertical)          b  bridge with no axis (None)
//   L  LongCat (stacked start) D  Door            P  PinBall
// Used by tests, the generator and `railfill levels show`.
#include <optional>
#include <string>
#include <vector>

#include "game/level/LevelData.h"
#include "game/level/rules/Train.h"

namespace rf {

// Throws std::invalid_argument for ragged lines or an unknown character.
LevelData LevelFromAscii(const std::vector<std::string>& lines);
// The character of a piece; '?' for types without one.
char PieceChar(GridPieceType type, GridPieceDirection dir);
std::optional<GridPieceData> PieceFromChar(char ch);

// The layout as text (top row first). With a train, the head is drawn 'H', cars 'o' (stacked
// cars are counted beside the drawing) and trail cells ':'.
std::string DrawLevel(const LevelData& level);
std::string DrawBoard(const Board& board, const TrainState* train = nullptr);

}  // namespace rf
