#pragma once
// Where the waiting train is shown. The rules lay a long waiting line out in a zig-zag below the
// board, up to six rows deep and wider than the board: on a phone that runs off the screen and
// reads as a yard of cars. The screen shows the same line as a train on a siding instead: the
// head below the entry, the first car below it, then one row of cars toward the board's farther
// side and, past a bend, a second row back across the board's width. A line longer than that
// waits in a shed at the second row's end and comes out of it as the train moves on. A line of a
// few cars waits straight below the entry.
//
// Only the pictures move: every car keeps its cell of the rules' waiting line, and cell k of the
// line is shown at Cells[k], so a car that steps from cell k + 1 to k moves one unit along the
// siding, and the spacing of the cars stays the rules'.
#include <vector>

#include "engine/math.h"
#include "game/level/rules/Board.h"
#include "game/level/rules/Train.h"

namespace rf {

struct SidingLayout {
    // Cell k of the waiting line (0 the head's, below the entry; k the cell car k - 1 waits on),
    // in the train's space: each a unit step from the one before, and past the shed straight on
    // along its way in.
    std::vector<Vec3> Cells;
    // Cells shown on open track; the rest are in the shed (Cells[Shown] is the shed's own).
    int Shown = 0;
    Vec3 ShedInto;  // the way into the shed: the way a car goes as it steps back along the line

    bool HasShed() const { return Shown < static_cast<int>(Cells.size()); }
    Vec3 ShedAt() const { return Cells[static_cast<size_t>(Shown)]; }
    // How far a point of the train's space stands inside the shed along its way in: above 0 past
    // the shed cell's middle, above -0.5 past its open end; far below zero off the shed's row.
    float IntoShed(Vec3 p) const;
};

// Lines of at most this many cars wait straight below the entry.
inline constexpr int kStraightSidingCars = 3;

// The siding for a train waiting at the board's entry (setup.CarPositions not empty or empty;
// a stacked start has no siding and gets an empty layout).
SidingLayout LayOutSiding(const Board& board, const TrainSetup& setup);

}  // namespace rf
