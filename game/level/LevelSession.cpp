/*
 * Plays one level by the rules, holding a shared read-only board, the current train and the list
 * of moves that went somewhere. Start and Restart both go through Place, so they give the same
 * opening state; BackUp and Replay both go through Swipe, so they follow the same rules and fill
 * the same list.
 */
#include "game/level/LevelSession.h"

namespace rf {

namespace {
// Lets GetBoard return a reference even for a session that was never started.
const Board& NoBoard() {
    static const Board b;
    return b;
}
}  // namespace

LevelSession LevelSession::Start(LevelSource source, Board board) {
    return Start(std::move(source), std::make_shared<const Board>(std::move(board)));
}

LevelSession LevelSession::Start(LevelSource source, std::shared_ptr<const Board> board) {
    LevelSession s;
    s.m_source = std::move(source);
    s.m_board = std::move(board);
    s.Place();
    return s;
}

LevelSession LevelSession::Start(LevelSource source, const LevelData& layout, int layoutIndex) {
    return Start(std::move(source), Board::Build(layout, layoutIndex));
}

const Board& LevelSession::GetBoard() const {
    return m_board ? *m_board : NoBoard();
}

void LevelSession::Place() {
    m_setup = SetupTrain(GetBoard());
    // A copy, so m_setup still describes the start while moves change m_train.
    m_train = m_setup.State;
    m_moves.clear();
    m_won = false;
}

void LevelSession::Restart() {
    if (m_board) Place();
}

MoveReport LevelSession::Swipe(Direction dir) {
    MoveReport r;
    r.Dir = dir;
    if (m_won) {
        r.Refused = true;
        return r;
    }
    const Board& board = GetBoard();
    r.Plan = PlanMove(board, m_train, dir);
    BeginMove(m_train, r.Plan);
    // Copied between BeginMove and FinishMove, because FinishMove may change the path the
    // animation needs.
    r.MotionPath = m_train.Path;
    r.Outcome = FinishMove(board, m_train, r.Plan);
    r.CarsTaken = static_cast<int>(r.Plan.Eats.size());
    r.Won = r.Outcome.Result == MoveResult::Success;
    if (r.Outcome.Moved) {
        // Read before the push, which would make the list non-empty.
        r.FirstMove = m_moves.empty();
        m_moves.push_back(dir);
    }
    m_won = r.Won;
    return r;
}

std::optional<Direction> LevelSession::BackUpDirection() const {
    if (m_moves.empty() || m_train.Path.size() < 2) return std::nullopt;
    return StepDirection(m_train.Path[1] - m_train.Path[0]);
}

MoveReport LevelSession::BackUp() {
    std::optional<Direction> d = BackUpDirection();
    MoveReport r;
    if (d) {
        r = Swipe(*d);
    } else {
        r.Dir = m_train.StartDirection;
        r.Refused = m_won;
    }
    // A back-up that moves the train is appended to the move list, not taken off it.
    r.Undo = true;
    return r;
}

bool LevelSession::Replay(const std::string& text, std::string* error) {
    // Restarting before parsing leaves the session at its start even when a word is bad.
    Restart();
    std::optional<std::vector<Direction>> moves = ParseMoves(text);
    if (!moves) {
        if (error) *error = "a word that is not up, down, left or right in '" + text + "'";
        return false;
    }
    for (size_t i = 0; i < moves->size(); ++i) {
        if (!Swipe((*moves)[i]).Moved()) {
            if (error)
                *error = "move " + std::to_string(i + 1) + " (" + MoveName((*moves)[i]) + ") goes nowhere";
            Restart();
            return false;
        }
    }
    return true;
}

}  // namespace rf
