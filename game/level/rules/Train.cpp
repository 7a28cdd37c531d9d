/*
 * Lays out a new train, works out its straight moves and judges the standing train after each one.
 * No data is kept here between calls: SetupTrain creates the TrainState, PlanMove only reads it,
 * and BeginMove and FinishMove change it. A MovePlan holds cells and counts relative to the path
 * it was planned on, so it must be applied to that same state before another move is planned.
 * FinishMove then runs CheckSuccess and CheckNoWay, which rely on the path and length it has just
 * settled. Move lists are also turned from and into text.
 */
#include "game/level/rules/Train.h"

#include <algorithm>
#include <cmath>

#include "game/level/LevelError.h"

namespace rf {

namespace {

// Whether the waiting line of n steps, w cells wider than the board on each side, turns at
// most five times.
bool LineFits(int gridCols, int n, int startSign, int startCol, int w) {
    int c = startCol, b = startSign, turns = 0;
    for (int i = 0; i < n; ++i) {
        // A step past the last allowed column is taken back and counted as a turn, so the line
        // spends that step dropping a row in the same column. With 5 columns and w = 0 the allowed
        // columns are 1 to 3: from column 2 going right, the steps give 3, 3 (first turn), 2, 1, 1
        // (second turn).
        c += b;
        if (b > 0 && c > gridCols - 2 + w) {
            c -= 1;
            ++turns;
            b = -b;
        }
        if (b < 0 && c < 1 - w) {
            c += 1;
            ++turns;
            b = -b;
        }
        if (turns > 5) return false;
    }
    return true;
}

}  // namespace

int GetExt(int gridCols, int length, int startSign, Coord startCoord) {
    int n = length - 1;
    // A head without cars has no line to lay out.
    if (n < 1) return 0;
    auto fits = [&](int w) { return LineFits(gridCols, n, startSign, startCoord.Col, w); };
    if (fits(0)) return 0;
    // A wider line reaches each turn later, so it never turns more often: the narrowest width
    // that fits is found by doubling, then halving. A line as wide as it is long never turns.
    int lo = 1, hi = 1;
    // After the loop lo is one past the last width that failed and hi is a width that fits. If 1,
    // 2 and 4 fail and 8 fits, the search below runs over 5 to 8.
    while (!fits(hi)) {
        lo = hi + 1;
        hi *= 2;
    }
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (fits(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

TrainSetup SetupTrain(const Board& board) {
    TrainSetup s;
    TrainState& st = s.State;
    // One flag per board cell, indexed by CellIndex, so the vector must keep this size for IsEaten
    // and FinishMove.
    st.Eaten.assign(static_cast<size_t>(board.CellCount()), 0);

    if (const auto& entry = board.Entry()) {
        const BoardCell& entryCell = *board.At(*entry);
        s.HeadPosition = entryCell.DrawPosition - Vec3(0, 1, 0);
        st.StartCoord = Coord(entry->Row - 1, entry->Col, 0);
        st.Path.push_back(st.StartCoord);
        st.Length = board.StartLength();
        st.TargetLength = board.TargetLength();
        st.Placed = true;
        if (board.Cols() < 2)
            throw LevelError(board.LayoutIndex(), *entry, "the waiting area needs at least two columns");

        // The waiting line zig-zags below the grid, starting toward the farther side.
        float left = board.At(Coord(0, 1))->DrawPosition.x;
        float right = board.At(Coord(0, board.Cols() - 2))->DrawPosition.x;
        // Equal ends, as on a board of three columns, would divide by zero. Otherwise f is how far
        // along the head stands: at 0.75 the line starts to the left, at exactly 0.5 to the right.
        float f = left == right ? 0.f : Mathf::Clamp01((s.HeadPosition.x - left) / (right - left));
        int o = f > 0.5f ? -1 : 1;
        s.StartSign = o;
        // The width is measured for the target length, not the starting length that is laid out
        // below.
        s.Ext = GetExt(board.Cols(), st.TargetLength, o, *entry);
        float t = static_cast<float>(s.Ext);
        float c = s.HeadPosition.x;
        float u = s.HeadPosition.y - 1;
        for (int k = 0; k < st.Length - 1; ++k) {
            Vec3 pos(c, u, 0);
            s.CarPositions.push_back(pos);
            st.Path.push_back(board.Pos2Coord(pos));
            c += static_cast<float>(o);
            // The same turn as in LineFits, in drawing units. With the right limit at x = 3 and
            // the head at x = 2, the cars stand at 2 and 3, then at 3 and 2 one row lower.
            if ((o > 0 && c > right + t) || (o < 0 && c < left - t)) {
                c -= static_cast<float>(o);
                u -= 1;
                o = -o;
            }
        }
    } else if (board.IsLongCat()) {
        // Stacked: car k waits k cells below the board under the LongCat cell.
        s.HeadPosition = board.LongCatPosition();
        st.StartCoord = *board.LongCatCoord();
        st.Path.push_back(st.StartCoord);
        st.Length = board.StartLength();
        st.TargetLength = board.TargetLength();
        st.Placed = true;
        st.Stacked = true;
        for (int k = 1; k <= st.Length - 1; ++k) {
            Vec3 pos = s.HeadPosition + Vec3(0, 0, static_cast<float>(k));
            Coord cell = board.Pos2Coord(pos);
            // The height marks a car as still in the stack; CheckSuccess refuses a win while any
            // car has a height other than 0.
            cell.Height = static_cast<int32_t>(std::trunc(pos.z));
            s.CarPositions.push_back(pos);
            st.Path.push_back(cell);
        }
    }
    st.InitialPathLength = static_cast<int>(st.Path.size());
    return s;
}

MovePlan PlanMove(const Board& board, const TrainState& state, Direction dir) {
    MovePlan plan;
    plan.Dir = dir;
    if (!state.Placed || state.Path.empty()) return plan;
    const std::vector<Coord>& path = state.Path;
    auto inPath = [&path](Coord c) { return std::find(path.begin(), path.end(), c) != path.end(); };

    // A backward move may back up no further than the trail behind the last car reaches:
    // every part moves back by the same count and the last one must stay on the path.
    const int trail = std::max(0, state.TrailLength());
    int endIdx = 0;
    bool backward = false, first = true, moved = false;
    Coord c = path[0];
    const int maxSteps = board.Rows() + board.Cols() + 4;  // a straight run cannot be longer
    for (int guard = 0; guard < maxSteps; ++guard) {
        Coord next = GetNextCoord(c, dir);
        const BoardCell* cell = board.At(next);
        if (!cell) {
            // A coordinate without a cell ends the run, except the start coordinate.
            if (next != state.StartCoord) break;
            c = state.StartCoord;
        } else {
            c = cell->Cell;
            if (!backward && cell->IsArrow() && cell->ArrowDirection() != dir) {
                // The arrow's own cell is not entered, but cells entered before it stay in the
                // plan, so one move can both advance and hit an arrow.
                plan.HitArrow = true;
                break;
            }
            if (cell->IsBlocked()) break;
        }
        // The first step alone settles the kind of move: going onto the entry right behind the
        // head makes the whole run a backward one.
        if (first) backward = path.size() > 1 && c == path[1];
        first = false;
        if (backward) {
            // The trail test comes first and keeps the index inside the path. With 8 path entries
            // and a length of 5 the trail is 3, so endIdx stops at 3 even if the straight run goes
            // on.
            if (endIdx < trail && c == path[static_cast<size_t>(endIdx) + 1]) ++endIdx;
            moved = true;
            continue;
        }
        // Trail cells stop a forward move just as cars do; only a bridge may be entered a second
        // time.
        if (inPath(c) && !(cell && cell->IsBridge())) break;
        plan.Inserted.push_back(c);
        if (cell && cell->IsSnakePiece() && !state.IsEaten(board, c)) plan.Eats.push_back(c);
        moved = true;
    }
    plan.Backward = backward;
    if (backward) {
        plan.CurrentMoveEndIdx = endIdx;
        plan.HeadPathIndex = 0;
        plan.Moved = endIdx > 0;  // an empty trail leaves nothing to back into
    } else {
        plan.CurrentMoveEndIdx = 0;
        // Once BeginMove has put the entered cells in front, the head's old cell has this index.
        // After entering three cells the head is driven from index 3 down to 0.
        plan.HeadPathIndex = static_cast<int>(plan.Inserted.size());
        plan.Moved = moved;
    }
    return plan;
}

void BeginMove(TrainState& state, const MovePlan& plan) {
    state.StartDirection = plan.Dir;
    // The direction is stored even when nothing moves. A second call for a begun move stops here,
    // otherwise the entered cells would be inserted twice.
    if (!plan.Moved || state.MoveBegun) return;
    // Inserted lists the nearest cell first while the path starts at the head, so it goes in
    // reversed: entering A, B, C in front of H gives C, B, A, H.
    if (!plan.Backward) state.Path.insert(state.Path.begin(), plan.Inserted.rbegin(), plan.Inserted.rend());
    state.MoveBegun = true;
}

MoveOutcome FinishMove(const Board& board, TrainState& state, const MovePlan& plan) {
    MoveOutcome out;
    out.HitArrow = plan.HitArrow;
    state.StartDirection = plan.Dir;
    if (!plan.Moved) {
        out.Result = plan.HitArrow ? MoveResult::Arrow : MoveResult::NotMoved;
        return out;
    }
    if (!state.MoveBegun) BeginMove(state, plan);
    state.MoveBegun = false;
    out.Moved = true;

    // Every part ends at its end index; after backing up, the cells in front of the head are free again.
    if (plan.Backward && plan.CurrentMoveEndIdx > 0)
        state.Path.erase(state.Path.begin(), state.Path.begin() + plan.CurrentMoveEndIdx);

    // Collected cars join at the first cell of the trail, behind the last part.
    for (Coord eaten : plan.Eats) {
        auto i = static_cast<size_t>(board.CellIndex(eaten));
        if (!state.Eaten[i]) {
            state.Eaten[i] = 1;
            ++state.EatenCount;
        }
        // Each part needs its own path entry, or CarCoord would read past the end. With 6 entries
        // and a length of 5, one eaten car joins and a second does not.
        if (state.Length >= static_cast<int>(state.Path.size())) continue;  // no trail cell to stand on
        ++state.Length;
        ++out.CarsAdded;
    }

    // This must follow the joining of cars, because a win depends on the new length. The order
    // also ranks the results: a win outranks an arrow, and an arrow outranks a dead end.
    if (CheckSuccess(board, state))
        out.Result = MoveResult::Success;
    else if (plan.HitArrow)
        out.Result = MoveResult::Arrow;
    else if (CheckNoWay(board, state))
        out.Result = MoveResult::NoWay;
    else
        out.Result = MoveResult::Stopped;
    return out;
}

MoveOutcome ApplySwipe(const Board& board, TrainState& state, Direction dir) {
    MovePlan plan = PlanMove(board, state, dir);
    return FinishMove(board, state, plan);
}

std::optional<Coord> GetTarCoord(const std::vector<Coord>& path, bool backward, int current, int end) {
    // Backing up raises a part's path index and going forward lowers it. A forward part at index 3
    // with end 2 gets entry 2, and at index 2 it gets none, which means it has arrived.
    int next = backward ? current + 1 : current - 1;
    bool ok = backward ? next <= end : next >= end;
    if (!ok || next < 0 || next >= static_cast<int>(path.size())) return std::nullopt;
    return path[static_cast<size_t>(next)];
}

bool CheckSuccess(const Board& board, const TrainState& state) {
    // The fill is not counted cell by cell: the win rests on the train having its target length
    // and on every part standing on a board cell.
    if (!state.Placed || !board.At(state.HeadCoord()) || state.Length < state.TargetLength) return false;
    for (int i = 0; i < state.CarCount(); ++i) {
        Coord car = state.CarCoord(i);
        if (car.Height != 0 || !board.At(car)) return false;
    }
    return true;
}

bool IsWay(const Board& board, const TrainState& state, Coord c) {
    const BoardCell* cell = board.At(c);
    if (!cell) return true;  // outside the grid counts as open
    if (cell->IsBlocked()) return false;
    if (c == state.HeadCoord()) return false;
    // Only blocks, the head and the cars close a way; trail cells and arrows do not.
    for (int i = 0; i < state.CarCount(); ++i)
        if (state.CarCoord(i) == c) return false;
    return true;
}

bool CheckNoWay(const Board& board, const TrainState& state) {
    Coord h = state.HeadCoord();
    // The first car's cell counts as closed, so a dead end can be reported while the train still
    // has trail to back up over.
    for (Coord n : {h.Top(), h.Bottom(), h.Left(), h.Right()})
        if (IsWay(board, state, n)) return false;
    return true;
}

const char* MoveResultName(MoveResult r) {
    switch (r) {
        case MoveResult::NotMoved: return "not moved";
        case MoveResult::Stopped: return "stopped";
        case MoveResult::NoWay: return "no way";
        case MoveResult::Arrow: return "arrow";
        case MoveResult::Success: return "success";
    }
    return "?";
}

std::optional<std::vector<Direction>> ParseMoves(const std::string& text) {
    std::vector<Direction> moves;
    std::string word;
    auto flush = [&]() -> bool {
        // Neighbouring separators, as in "up, right", leave empty words, which are skipped; an
        // empty text therefore gives an empty list, not nullopt.
        if (word.empty()) return true;
        auto d = ParseMove(word);
        word.clear();
        if (!d) return false;
        moves.push_back(*d);
        return true;
    };
    for (char ch : text) {
        if (ch == ' ' || ch == ',' || ch == ';' || ch == '\t' || ch == '\n') {
            if (!flush()) return std::nullopt;
        } else {
            word += ch;
        }
    }
    // The last word has no separator behind it and would be lost without this call.
    if (!flush()) return std::nullopt;
    return moves;
}

std::string MovesToText(const std::vector<Direction>& moves) {
    std::string s;
    for (size_t i = 0; i < moves.size(); ++i) {
        if (i) s += ' ';
        s += MoveName(moves[i]);
    }
    return s;
}

}  // namespace rf
