/*
 * Gathers problems as data instead of stopping at the first one, so one run reports on the whole
 * pack. ValidatePack checks the table and the number of solutions, then takes the layouts in
 * order: ValidateLayout looks at the raw grid, and only a layout without problems is built,
 * searched and replayed. Errors thrown as LevelError while doing so become problems of that
 * layout. Each layout also gets a report entry, whatever was found.
 */
#include "game/level/tools/Validator.h"

#include <map>

#include "game/level/LevelError.h"

namespace rf {

std::string LevelProblem::ToString() const {
    std::string head;
    if (RecordIndex >= 0) head = "table record " + std::to_string(RecordIndex);
    // Describe gets the layout and cell, so the joint depends on them: a comma when a location
    // follows the record, a colon when only the message does, as in "table record 3: " and then
    // the text.
    std::string rest = LevelError::Describe(LayoutIndex, Cell, Message);
    return head.empty() ? rest : head + (LayoutIndex >= 0 || Cell ? ", " : ": ") + rest;
}

PieceCounts CountPieces(const LevelData& level) {
    PieceCounts n;
    for (const auto& p : level.grid) {
        switch (p.type) {
            case GridPieceType::Default: ++n.Blocks; break;
            case GridPieceType::Blank: ++n.Blank; break;
            case GridPieceType::SnakePiece: ++n.Cars; break;
            case GridPieceType::Arrow: ++n.Arrows; break;
            case GridPieceType::Bridge: ++n.Bridges; break;
            case GridPieceType::LongCat: ++n.LongCat; break;
            case GridPieceType::Door: ++n.Doors; break;
            case GridPieceType::PinBall: ++n.PinBalls; break;
            default: ++n.Other; break;
        }
    }
    return n;
}

// Kinds with a zero count are left out, and blocks and blanks are not listed at all, so a grid of
// only those gives "-".
std::string PieceCounts::Summary() const {
    std::string s;
    auto add = [&](const char* name, int v) {
        if (v) s += (s.empty() ? "" : " ") + std::string(name) + " " + std::to_string(v);
    };
    add("cars", Cars);
    add("arrows", Arrows);
    add("bridges", Bridges);
    // Shown as a bare word, without a number, however many LongCat pieces there are.
    if (LongCat) s += (s.empty() ? "" : " ") + std::string("stacked");
    add("doors", Doors);
    add("pins", PinBalls);
    add("other", Other);
    return s.empty() ? "-" : s;
}

// Returns the problems in the order found, empty when the layout passes. One piece can add
// several, for example an unsupported type that also lies outside the grid.
std::vector<LevelProblem> ValidateLayout(const LevelData& level, int index) {
    std::vector<LevelProblem> out;
    auto problem = [&](std::optional<Coord> cell, const std::string& msg) {
        out.push_back({index, -1, cell, msg});
    };
    // Bad dimensions end the check at once, because everything below relies on them. The message
    // gives columns first, then rows.
    if (level.rows <= 0 || level.cols <= 0) {
        problem(std::nullopt, "rows and cols must be positive (got " + std::to_string(level.cols) + " x " +
                                  std::to_string(level.rows) + ")");
        return out;
    }
    // Also a return, so the walk over rows times columns further down stays bounded by
    // kMaxBoardSide on both sides.
    if (level.rows > kMaxBoardSide || level.cols > kMaxBoardSide) {
        problem(std::nullopt, "rows and cols must be at most " + std::to_string(kMaxBoardSide) + " (got " +
                                  std::to_string(level.cols) + " x " + std::to_string(level.rows) + ")");
        return out;
    }
    if (level.rows % 2) problem(std::nullopt, "rows must be even (got " + std::to_string(level.rows) + ")");
    if (level.cols % 2) problem(std::nullopt, "cols must be even (got " + std::to_string(level.cols) + ")");
    // A layout with one column gets this message as well as the one about odd columns.
    if (level.cols < 2) problem(std::nullopt, "needs at least two columns for the waiting train");

    // Holds only pieces inside the grid; the two flags feed the check for a train at the end.
    std::map<std::pair<int, int>, int> placed;  // cell -> piece index
    bool passableInRowZero = false, longCat = false;
    for (size_t k = 0; k < level.grid.size(); ++k) {
        const GridPieceData& p = level.grid[k];
        Coord c = PieceCoord(level, p);
        std::string which = "piece " + std::to_string(k) + ": ";
        if (p.x == 0 || p.y == 0) problem(c, which + "centred x and y are never 0");
        if (!IsSupportedPieceType(p.type))
            problem(c, which + "type " + GridPieceTypeName(p.type) + " is not supported");
        if (p.type == GridPieceType::Arrow && !ToDirection(p.dir))
            problem(c, which + "an arrow needs the direction Top, Right, Bottom or Left, not " +
                           GridPieceDirectionName(p.dir));
        if (p.type == GridPieceType::Bridge && p.dir != GridPieceDirection::Horizontal &&
            p.dir != GridPieceDirection::Vertical)
            problem(c, which + "a bridge needs the axis Horizontal or Vertical, not " + GridPieceDirectionName(p.dir));
        // The piece is dropped here: it fills no cell, and a LongCat out here does not count for
        // the train check. The cell it was meant for may then be reported as empty too.
        if (c.Row < 0 || c.Row >= level.rows || c.Col < 0 || c.Col >= level.cols) {
            problem(c, which + "lies outside the " + std::to_string(level.cols) + " x " +
                           std::to_string(level.rows) + " grid");
            continue;
        }
        // emplace leaves an existing entry alone, so `it` still names the earlier piece for the
        // message. Afterwards the later piece takes over the cell, and the row 0 check judges that
        // one.
        auto [it, fresh] = placed.emplace(std::make_pair(c.Row, c.Col), static_cast<int>(k));
        if (!fresh) {
            problem(c, which + "a second piece for this cell (the first is piece " + std::to_string(it->second) + ")");
            it->second = static_cast<int>(k);
        }
        if (p.type == GridPieceType::LongCat) longCat = true;
    }
    // Blank cells need a piece of their own, so a full grid of 6 x 8 has 48 pieces, one for each
    // cell.
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.cols; ++c)
            if (!placed.count({r, c})) problem(Coord(r, c), "no piece for this cell");
    // Any type but Default counts as passable here, Blank included. One such cell in row 0 is
    // enough, and a LongCat inside the grid lifts the requirement.
    for (int c = 0; c < level.cols; ++c) {
        auto it = placed.find({0, c});
        if (it != placed.end() && level.grid[static_cast<size_t>(it->second)].type != GridPieceType::Default)
            passableInRowZero = true;
    }
    if (!passableInRowZero && !longCat)
        problem(std::nullopt, "no passable cell in row 0 and no LongCat piece: no train can be placed");
    return out;
}

PackReport ValidatePack(const LevelPack& pack, const LevelSolutions* solutions, const ValidateOptions& options) {
    PackReport report;
    const int layoutCount = static_cast<int>(pack.Layouts.Datas.size());
    if (pack.Table.LevelDatas.empty()) report.Problems.push_back({-1, -1, std::nullopt, "the level table has no records"});
    if (layoutCount == 0) report.Problems.push_back({-1, -1, std::nullopt, "there are no layouts"});
    // The same layout may be used by several records; only the range is checked, so with 10
    // layouts the valid indices are 0 to 9.
    for (size_t i = 0; i < pack.Table.LevelDatas.size(); ++i) {
        int index = pack.Table.LevelDatas[i].Index;
        if (index < 0 || index >= layoutCount)
            report.Problems.push_back({-1, static_cast<int>(i), std::nullopt,
                                       "Index " + std::to_string(index) + " lies outside the " +
                                           std::to_string(layoutCount) + " layouts"});
    }
    // A wrong number is reported once, and the solutions that do have a layout are still replayed
    // below.
    if (solutions && static_cast<int>(solutions->size()) != layoutCount)
        report.Problems.push_back({-1, -1, std::nullopt,
                                   "solutions.json has " + std::to_string(solutions->size()) + " solutions for " +
                                       std::to_string(layoutCount) + " layouts"});

    for (int i = 0; i < layoutCount; ++i) {
        const LevelData& level = pack.Layouts.Datas[static_cast<size_t>(i)];
        LayoutReport lr;
        lr.LayoutIndex = i;
        lr.Cols = level.cols;
        lr.Rows = level.rows;
        // Counted before validation, so the report describes the pieces of a broken layout too.
        lr.Pieces = CountPieces(level);
        std::vector<LevelProblem> problems = ValidateLayout(level, i);
        // Build and the search run only on layouts that passed the raw checks; problems they find
        // join the same list.
        if (problems.empty()) {
            try {
                Board board = Board::Build(level, i);
                lr.Built = true;
                if (options.CheckSolvable) {
                    SolveOptions so;
                    so.MaxStates = options.MaxStates;
                    lr.Solution = Solve(board, so);
                    // Uses the same state limit as the search above.
                    lr.Model = AnalyzeLevel(board, options.MaxStates);
                    lr.Difficulty = lr.Model.Difficulty;
                    // Both outcomes make the pack fail, but they differ: Unsolvable means the
                    // search ran out of states, while GaveUp means it hit MaxStates and settles
                    // nothing.
                    if (lr.Solution.Status == SolveStatus::Unsolvable)
                        problems.push_back({i, -1, std::nullopt, "cannot be won (" +
                                                                     std::to_string(lr.Solution.Stats.States) +
                                                                     " states searched)"});
                    else if (lr.Solution.Status == SolveStatus::GaveUp)
                        problems.push_back({i, -1, std::nullopt,
                                            "not shown winnable: the search stopped after " +
                                                std::to_string(lr.Solution.Stats.States) + " states"});
                }
                // Does not depend on CheckSolvable, so shipped solutions are replayed even with
                // the search switched off. The size test covers a solutions list shorter than the
                // pack.
                if (solutions && i < static_cast<int>(solutions->size())) {
                    const auto& moves = (*solutions)[static_cast<size_t>(i)];
                    ReplayResult rr = Replay(board, moves);
                    if (!rr.Won) {
                        std::string why;
                        // FailedMove counts from 0 and the message from 1: a win on the third of
                        // four moves gives FailedMove 3 and "move 4 (...) comes after the win". A
                        // value of -1 means that every move worked but the last one did not win.
                        if (rr.FailedMove >= 0)
                            why = "move " + std::to_string(rr.FailedMove + 1) + " (" +
                                  MoveName(moves[static_cast<size_t>(rr.FailedMove)]) + ") " +
                                  (rr.FailedMove > 0 && rr.LastResult == MoveResult::Success
                                       ? "comes after the win"
                                       : "does not move the train");
                        else
                            why = "the board is not full after the last move";
                        problems.push_back({i, -1, std::nullopt, "the shipped solution does not win: " + why});
                    }
                }
            } catch (const LevelError& e) {
                // Cell and text are kept apart because ToString puts the location in front itself.
                problems.push_back({i, -1, e.Cell(), e.Problem()});
            }
        }
        report.Problems.insert(report.Problems.end(), problems.begin(), problems.end());
        // Pushed once for each layout, so position i in Layouts is layout i.
        report.Layouts.push_back(std::move(lr));
    }
    return report;
}

}  // namespace rf
