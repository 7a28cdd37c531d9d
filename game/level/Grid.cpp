#include "game/level/Grid.h"

#include <algorithm>

#include "game/level/Engine.h"
#include "game/level/Arrow.h"
#include "game/level/GridPiece.h"
#include "game/level/LevelError.h"
#include "game/level/Snake.h"

namespace rf {

void Grid::Reset(const rf::LevelData& levelData, int layoutIndex) {
    LevelData = levelData;
    // The old board goes before the new one is built, so that a large board reuses the memory
    // just freed while it is still in cache instead of holding two boards at once.
    std::vector<SceneObject*> old;
    old.reserve(static_cast<size_t>(transform().childCount()));
    for (int i = 0; i < transform().childCount(); ++i) old.push_back(&transform().GetChild(i)->gameObject());
    world().DestroyImmediate(old);

    float s = levelData.cols > 0 ? Width / static_cast<float>(levelData.cols) : 1.f;
    transform().localScale = {s, s, s};
    if (snake) {
        snake->transform().localScale = {s, s, s};
        snake->isLongCat = false;
        snake->LongCatPiece.Reset();
    }

    Pieces = Matrix<Ref<GridPiece>>(levelData.rows, levelData.cols);
    // A restart of the same layout keeps the move graph.
    const bool sameLayout = m_moves && SameLayout(m_board.Level(), levelData);
    if (!sameLayout) m_moves.reset();
    m_board = Board();
    ++m_generation;
    // The rule view checks the whole layout first, so a refused cell stops the load before
    // any piece of it is drawn.
    m_board = Board::Build(levelData, layoutIndex, MaxSide);
    // Without either the train would have length 0 and the level could never be won.
    if (!m_board.Entry() && !m_board.IsLongCat())
        throw LevelError(layoutIndex, std::nullopt,
                         "no passable cell in row 0 and no LongCat piece: no train can be placed");

    for (const GridPieceData& data : levelData.grid) {
        GridPiece* piece = engine ? engine->gridPieceTemplate.Instantiate(&gameObject()) : nullptr;
        if (!piece)
            throw LevelError(layoutIndex, PieceCoord(levelData, data), "the grid piece template is missing");
        piece->Setup(this, levelData, data);
        Pieces.Set(piece->Coord.Row, piece->Coord.Col, Ref<GridPiece>(piece));
    }
    for (int r = 0; r < Pieces.Rows; ++r) {
        for (int c = 0; c < Pieces.Cols; ++c) {
            GridPiece* piece = Pieces.Find(r, c)->Get();
            if (!piece) throw LevelError(layoutIndex, Coord(r, c), "no piece for this cell");
            piece->SetupGrid(*this);
        }
    }
}

Coord Grid::Pos2Coord(Vec3 p) const {
    return m_board.Pos2Coord(p);
}
Vec3 Grid::Coord2Pos(Coord c) const {
    return m_board.Coord2Pos(c);
}

GridPiece* Grid::PieceAt(Coord c) const {
    const Ref<GridPiece>* p = Pieces.Find(c);
    return p ? p->Get() : nullptr;
}

const MoveGraph& Grid::Moves() {
    if (!m_moves) m_moves = MoveGraph::Begin(m_board, kGraphMaxStates);
    while (!m_moves->Continue(1 << 30)) {
    }
    return *m_moves;
}

Hint Grid::HintFor(const TrainState& state) {
    const MoveGraph& moves = Moves();
    if (moves.Complete()) return moves.HintFor(state);
    return SearchHint(m_board, state, kHintSearchStates);
}

int32_t Grid::GraphStatesPerFrame(const Board& board) {
    const int64_t cells = std::max<int64_t>(1, static_cast<int64_t>(board.Level().rows) * board.Level().cols);
    return static_cast<int32_t>(std::max<int64_t>(1, kGraphCellStepsPerFrame / cells));
}

void Grid::Update() {
    if (!m_moves) m_moves = MoveGraph::Begin(m_board, kGraphMaxStates);
    m_moves->Continue(GraphStatesPerFrame(m_board));
    if (snake && !snake->IsMoving) {
        const TrainState& train = snake->State();
        CoverArrows(train.Path, train.Length);
    }
}

void Grid::FlashArrow(Coord c) {
    if (GridPiece* p = PieceAt(c); p && p->arrow) p->arrow->Flash();
}

void Grid::CoverArrows(const std::vector<Coord>& path, int parts) {
    const size_t n = std::min(path.size(), static_cast<size_t>(std::max(0, parts)));
    for (const BoardCell& cell : m_board.Cells()) {
        if (!cell.Present || !cell.IsArrow()) continue;
        GridPiece* p = PieceAt(cell.Cell);
        if (!p || !p->arrow) continue;
        bool covered = false;
        for (size_t i = 0; i < n && !covered; ++i)
            covered = path[i].Height == 0 && path[i].Row == cell.Cell.Row && path[i].Col == cell.Cell.Col;
        if (covered != p->arrow->Covered()) p->arrow->SetCovered(covered);
    }
}

}  // namespace rf
