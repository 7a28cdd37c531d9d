/*
 * Converts between a level and text with one character per cell. LevelFromAscii reads characters
 * through PieceFromChar, while DrawLevel and DrawBoard fill a grid through PieceChar and print it.
 * Row 0 is the bottom row in memory but text starts with the top row, so reading and drawing both
 * reverse the row order. Reading is strict and throws, while drawing shows what it can and leaves
 * a space where there is no piece.
 */
#include "game/level/tools/Ascii.h"

#include <map>
#include <stdexcept>

namespace rf {

// Sets the type and, for arrows and bridges, the direction; LevelFromAscii fills in x and y. An
// unknown character gives nullopt, so the caller can name the line it was on.
std::optional<GridPieceData> PieceFromChar(char ch) {
    GridPieceData p;
    switch (ch) {
        case '#': p.type = GridPieceType::Default; break;
        case '.': p.type = GridPieceType::Blank; break;
        case 'c': p.type = GridPieceType::SnakePiece; break;
        case '^': p = {GridPieceType::Arrow, GridPieceDirection::Top}; break;
        case '>': p = {GridPieceType::Arrow, GridPieceDirection::Right}; break;
        case 'v': p = {GridPieceType::Arrow, GridPieceDirection::Bottom}; break;
        case '<': p = {GridPieceType::Arrow, GridPieceDirection::Left}; break;
        case '=': p = {GridPieceType::Bridge, GridPieceDirection::Horizontal}; break;
        case '|': p = {GridPieceType::Bridge, GridPieceDirection::Vertical}; break;
        case 'b': p = {GridPieceType::Bridge, GridPieceDirection::None}; break;
        case 'L': p.type = GridPieceType::LongCat; break;
        case 'D': p.type = GridPieceType::Door; break;
        case 'P': p.type = GridPieceType::PinBall; break;
        default: return std::nullopt;
    }
    return p;
}

// Not an exact inverse of PieceFromChar: a '?' cannot be read back, and a bridge with any
// direction but Horizontal or Vertical becomes 'b'.
char PieceChar(GridPieceType type, GridPieceDirection dir) {
    switch (type) {
        case GridPieceType::Default: return '#';
        case GridPieceType::Blank: return '.';
        case GridPieceType::SnakePiece: return 'c';
        case GridPieceType::Arrow:
            switch (dir) {
                case GridPieceDirection::Top: return '^';
                case GridPieceDirection::Right: return '>';
                case GridPieceDirection::Bottom: return 'v';
                case GridPieceDirection::Left: return '<';
                default: return '?';
            }
        case GridPieceType::Bridge:
            return dir == GridPieceDirection::Horizontal ? '=' : dir == GridPieceDirection::Vertical ? '|' : 'b';
        case GridPieceType::LongCat: return 'L';
        case GridPieceType::Door: return 'D';
        case GridPieceType::PinBall: return 'P';
        // Types numbered above 13 that have no case of their own are drawn like a blank cell, the
        // rest as '?'.
        default: return static_cast<int>(type) > 13 ? '.' : '?';
    }
}

LevelData LevelFromAscii(const std::vector<std::string>& lines) {
    LevelData level;
    level.rows = static_cast<int32_t>(lines.size());
    // The first line sets the width that the others must match. No lines give a 0 by 0 level with
    // an empty grid.
    level.cols = lines.empty() ? 0 : static_cast<int32_t>(lines[0].size());
    for (int r = 0; r < level.rows; ++r) {
        // Lines are written top row first; row 0 is the bottom line.
        const std::string& line = lines[static_cast<size_t>(level.rows - 1 - r)];
        if (static_cast<int32_t>(line.size()) != level.cols)
            throw std::invalid_argument("line " + std::to_string(level.rows - r) + " has " +
                                        std::to_string(line.size()) + " cells, expected " +
                                        std::to_string(level.cols));
        for (int c = 0; c < level.cols; ++c) {
            auto piece = PieceFromChar(line[static_cast<size_t>(c)]);
            if (!piece)
                throw std::invalid_argument(std::string("unknown cell character '") + line[static_cast<size_t>(c)] +
                                            "' on line " + std::to_string(level.rows - r));
            piece->x = CentredNumber(c, level.cols);
            piece->y = CentredNumber(r, level.rows);
            level.grid.push_back(*piece);
        }
    }
    return level;
}

std::string DrawLevel(const LevelData& level) {
    std::vector<std::string> rows(static_cast<size_t>(std::max(0, level.rows)),
                                  std::string(static_cast<size_t>(std::max(0, level.cols)), ' '));
    for (const auto& p : level.grid) {
        Coord c = PieceCoord(level, p);
        // A piece outside the stated size is left out, as writing it would run past the strings.
        // If two pieces share a cell, the later one is drawn.
        if (c.Row < 0 || c.Row >= level.rows || c.Col < 0 || c.Col >= level.cols) continue;
        rows[static_cast<size_t>(c.Row)][static_cast<size_t>(c.Col)] = PieceChar(p.type, p.dir);
    }
    std::string out;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) out += *it + "\n";
    return out;
}

std::string DrawBoard(const Board& board, const TrainState* train) {
    int rows = board.Rows(), cols = board.Cols();
    std::vector<std::string> grid(static_cast<size_t>(rows), std::string(static_cast<size_t>(cols), ' '));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (const BoardCell* cell = board.At(Coord(r, c)))
                grid[static_cast<size_t>(r)][static_cast<size_t>(c)] = PieceChar(cell->Type, cell->Dir);
    int stacked = 0;
    if (train && train->Placed) {
        // Stacked cars have a nonzero Height and no cell of their own in the drawing, so they are
        // passed over here and counted below.
        auto mark = [&](Coord c, char ch) {
            if (board.Contains(c) && c.Height == 0)
                grid[static_cast<size_t>(c.Row)][static_cast<size_t>(c.Col)] = ch;
        };
        // Trail first, then cars, then the head: later marks overwrite earlier ones, so the head
        // stays visible on a cell it shares.
        for (int i = train->Length; i < static_cast<int>(train->Path.size()); ++i) mark(train->Path[static_cast<size_t>(i)], ':');
        for (int i = 0; i < train->CarCount(); ++i) {
            Coord car = train->CarCoord(i);
            if (car.Height != 0) ++stacked;
            mark(car, 'o');
        }
        mark(train->HeadCoord(), 'H');
    }
    std::string out;
    for (auto it = grid.rbegin(); it != grid.rend(); ++it) out += *it + "\n";
    if (train && train->Placed && !board.Contains(train->HeadCoord())) out += "(head below the grid)\n";
    if (stacked) out += "(" + std::to_string(stacked) + " cars stacked below)\n";
    return out;
}

}  // namespace rf
