#pragma once
// The level being played, between the pure rules and the scene: which level it is (its
// LevelSource), its Board, the train's TrainState and the list of moves made. One call,
// Swipe, plays a move by the rules and reports it in full; the scene's train and pieces only
// animate the report and the game flow alone turns it into sounds, haptics and screens.
//
// Pure: no engine, no globals, no calls upward. A move list is plain text ("up right down"),
// so restarting, backing up, replaying and saving a level are all the same few calls.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/level/LevelSource.h"
#include "game/level/rules/Board.h"
#include "game/level/rules/Train.h"

namespace rf {

struct MoveReport {
    Direction Dir = Direction::Top;
    MovePlan Plan;
    MoveOutcome Outcome;
    // The path the parts travel along while the move runs: the entered cells already at its
    // front (a forward move), the cells a backward move gives back still on it.
    std::vector<Coord> MotionPath;
    int CarsTaken = 0;       // cars to collect this move takes
    bool FirstMove = false;  // the level's first move that went anywhere
    bool Won = false;        // the board is full
    bool Refused = false;    // the level was already won: nothing was planned
    bool Undo = false;       // made by BackUp

    bool Moved() const { return Outcome.Moved; }
};

class LevelSession {
public:
    LevelSession() = default;
    // A session on a board of its own, or on one shared with others (it keeps it alive). The
    // train is placed at once: throws LevelError when it cannot be (a waiting line with no room).
    static LevelSession Start(LevelSource source, Board board);
    static LevelSession Start(LevelSource source, std::shared_ptr<const Board> board);
    // Builds the board from a layout too (throws LevelError for a layout that cannot be played).
    static LevelSession Start(LevelSource source, const LevelData& layout, int layoutIndex = -1);

    bool IsStarted() const { return m_board != nullptr; }
    const LevelSource& Source() const { return m_source; }
    const Board& GetBoard() const;
    const TrainState& Train() const { return m_train; }
    // Where the parts stood at the start (for placing the scene's objects).
    const TrainSetup& Setup() const { return m_setup; }
    // The swipes that moved the train, in order (backing up and undo included).
    const std::vector<Direction>& Moves() const { return m_moves; }
    bool HasMoved() const { return !m_moves.empty(); }
    bool IsWon() const { return m_won; }

    // Plays a swipe. A swipe that cannot move only turns the head (Outcome NotMoved or Arrow);
    // after a win every swipe is refused.
    MoveReport Swipe(Direction dir);

    // The swipe toward the first car, which backs the train up along its trail; none while the
    // first car is not beside the head on the board's plane (a stacked start, both parts on
    // one bridge cell) or before the first move.
    std::optional<Direction> BackUpDirection() const;
    // Undo: backs the train up exactly as a swipe toward the first car does, with the same
    // rules and refusals; a report with nothing moved when there is no such swipe.
    MoveReport BackUp();

    // Back to the start of the same level, the move list emptied.
    void Restart();
    std::string MovesText() const { return MovesToText(m_moves); }
    // Restarts and plays a move list; false (and the session restarted) with `error` naming
    // the bad word or the move that did not go anywhere.
    bool Replay(const std::string& moves, std::string* error = nullptr);

private:
    void Place();

    LevelSource m_source;
    std::shared_ptr<const Board> m_board;
    TrainSetup m_setup;
    TrainState m_train;
    std::vector<Direction> m_moves;
    bool m_won = false;
};

}  // namespace rf
