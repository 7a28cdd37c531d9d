#include "game/level/Snake.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/transform_tweens.h"
#include "game/level/GamePlay.h"
#include "game/level/Grid.h"
#include "game/level/GridPiece.h"
#include "game/level/SnakePiece.h"

namespace rf {

namespace {
constexpr float kBudgetEpsilon = 0.0001f;
// A part this close to a cell centre counts as arrived. The error can't build up, because the next
// step aims at the next centre itself and not at a distance from here.
constexpr float kArrivalDistance = 0.001f;

// A part faces along d (its up axis) with its forward axis on the depth axis. Steps along the
// grid are by far the most common, so their four orientations are made once.
const Quat kSteps[4] = {
    Quat::LookRotation(Vec3::Forward(), {0, 1, 0}), Quat::LookRotation(Vec3::Forward(), {1, 0, 0}),
    Quat::LookRotation(Vec3::Forward(), {0, -1, 0}), Quat::LookRotation(Vec3::Forward(), {-1, 0, 0})};

// The exact float comparisons are enough because differences of whole coordinates convert without
// rounding. Anything else, such as a direction with depth, takes the general route below.
Quat Facing(Vec3 d) {
    if (d.z == 0) {
        if (d.x == 0 && d.y == 1) return kSteps[0];
        if (d.x == 1 && d.y == 0) return kSteps[1];
        if (d.x == 0 && d.y == -1) return kSteps[2];
        if (d.x == -1 && d.y == 0) return kSteps[3];
    }
    return Quat::LookRotation(Vec3::Forward(), d);
}

// Returned by reference, so the board has to be static; it lets the rule calls run on a board
// without cells when no grid is wired.
const Board& EmptyBoard() {
    static const Board b;
    return b;
}
}  // namespace

const Board& Snake::GetBoard() const {
    return grid ? grid->GetBoard() : EmptyBoard();
}

GridPiece* Snake::PieceAt(Coord c) const {
    return grid ? grid->PieceAt(c) : nullptr;
}

GridPiece* Snake::GetNextPiece(Coord coord, Direction direction) const {
    return PieceAt(GetNextCoord(coord, direction));
}

SnakePiece* Snake::Car(int i) const {
    return i >= 0 && i < CarCount() ? m_snakePieces[static_cast<size_t>(i)].Get() : nullptr;
}

// ---- set-up ----

void Snake::Reset(const rf::LevelData& levelData) {
    SnakePieceEated = 0;
    LevelData = levelData;
    IsMoving = false;
    // The old cars go at once, as the grid's old pieces do.
    std::vector<SceneObject*> cars;
    cars.reserve(m_snakePieces.size());
    for (int i = 0; i < transform().childCount(); ++i) {
        SceneObject& child = transform().GetChild(i)->gameObject();
        if (child.GetComponent<SnakePiece>()) cars.push_back(&child);
    }
    if (m_siding) cars.push_back(m_siding.Get());
    world().DestroyImmediate(cars);
    m_siding.Reset();
    m_sidingLayout = SidingLayout{};
    m_waitingCells.clear();
    IndexWaitingCells();
    m_carsInShed = 0;
    m_snakePieces.clear();
    m_snakePieceNum = 0;
    m_train = TrainState{};
    m_plan = MovePlan{};
    m_lastOutcome = MoveOutcome{};
    m_isHitArrow = false;
    backward = false;
    currentMoveEndIdx = 0;
    headPathIndex = 0;

    if (!snakeHead) snakeHead.Reset(world().CreateObject("Head", &gameObject()));
    ResetHeadSkin();
    if (tail) tail->SetActive(false);

    if (!m_bound) m_ownSession = LevelSession::Start(LevelSource::PackLevel(0), GetBoard());
    m_report = MoveReport{};
    const TrainSetup& setup = Session().Setup();
    m_train = Session().Train();
    HeadCoord = m_train.StartCoord;
    currentPiece.Reset();
    if (!m_train.Placed) return;
    m_sidingLayout = LayOutSiding(GetBoard(), setup);
    if (!m_sidingLayout.Cells.empty()) m_waitingCells = setup.State.Path;
    IndexWaitingCells();
    const std::vector<Vec3>& shown = m_sidingLayout.Cells.empty() ? setup.CarPositions : m_sidingLayout.Cells;
    const size_t skip = m_sidingLayout.Cells.empty() ? 0 : 1;  // the siding's cells start at the head's

    Transform& head = snakeHead->transform();
    head.localPosition = setup.HeadPosition;
    head.localRotation = Quat::Identity();

    Vec3 prev = setup.HeadPosition;
    for (size_t k = 0; k < setup.CarPositions.size(); ++k) {
        SnakePiece* car = CreateCar();
        if (!car) break;
        Vec3 pos = shown[k + skip];
        car->transform().localPosition = pos;
        car->Coord = m_train.Path[k + 1];
        car->pathIndex = static_cast<int>(k) + 1;
        car->Setup(m_snakePieceNum, prev);
        prev = pos;
        ++m_snakePieceNum;
        car->currentPiece.Reset();
    }
    UpdateShed();
    BuildSiding(setup);
}

void Snake::BuildSiding(const TrainSetup& setup) {
    if (!buildSiding || m_train.Stacked || m_sidingLayout.Cells.empty()) return;
    // The head waits one cell below the board's entry, the cars behind it; with a shed, its cell
    // ends the line.
    const SidingLayout& layout = m_sidingLayout;
    const bool shed = layout.HasShed();
    const auto end = layout.Cells.begin() + layout.Shown + (shed ? 1 : 0);
    std::vector<Vec3> line{setup.HeadPosition + Vec3(0, 1, 0)};
    line.insert(line.end(), layout.Cells.begin(), end);
    SceneObject* root = world().CreateObject("Siding", &gameObject());
    m_siding.Reset(root);
    buildSiding(*root, line, shed);
}

void Snake::IndexWaitingCells() {
    m_waitingAt.clear();
    m_waitingRows = 0;
    if (m_waitingCells.empty()) return;
    int lo = m_waitingCells[0].Col, hi = lo;
    for (const Coord& c : m_waitingCells) {
        lo = std::min(lo, c.Col), hi = std::max(hi, c.Col);
        m_waitingRows = std::max(m_waitingRows, -c.Row);
    }
    m_waitingCol0 = lo;
    m_waitingCols = hi - lo + 1;
    m_waitingAt.assign(static_cast<size_t>(m_waitingRows * m_waitingCols), -1);
    for (size_t i = 0; i < m_waitingCells.size(); ++i) {
        const Coord& c = m_waitingCells[i];
        if (c.Row < 0) m_waitingAt[static_cast<size_t>((-c.Row - 1) * m_waitingCols + c.Col - lo)] = static_cast<int>(i);
    }
}

int Snake::WaitingIndex(Coord c) const {
    // The waiting line lies below the board's first row; the board's cells are never on it.
    // Looked up for every part every frame of a move, so by a table of the rows below the board.
    const int row = -c.Row - 1, col = c.Col - m_waitingCol0;
    if (c.Row >= 0 || row >= m_waitingRows || col < 0 || col >= m_waitingCols) return -1;
    const int i = m_waitingAt[static_cast<size_t>(row * m_waitingCols + col)];
    return i >= 0 && m_waitingCells[static_cast<size_t>(i)] == c ? i : -1;
}

Vec3 Snake::PartPosition(Coord c) const {
    const int k = WaitingIndex(c);
    if (k >= 0 && static_cast<size_t>(k) < m_sidingLayout.Cells.size())
        return m_sidingLayout.Cells[static_cast<size_t>(k)];
    return Coord2WorldPos(c);
}

void Snake::UpdateShed() {
    if (!m_sidingLayout.HasShed()) return;
    int inShed = 0;
    for (auto& ref : m_snakePieces) {
        SnakePiece* car = ref.Get();
        if (!car) continue;
        const float into = m_sidingLayout.IntoShed(car->transform().localPosition);
        // Past the middle of the shed a car is out of sight under its roof and beyond it, and
        // it is counted as waiting inside until it is out of the open end.
        const bool shown = into < 0.05f;  // one standing on the shed's cell stays, under the roof
        if (into > -0.5f) ++inShed;
        for (SceneObject* part : {car->body.Get(), car->connector.Get()})
            if (part && part->activeSelf() != shown) part->SetActive(shown);
    }
    m_carsInShed = inShed;
}

// Adds the car to the list but leaves m_snakePieceNum alone: the caller still needs that number as
// the car's index and raises it after Setup. This keeps a car's Index equal to its place in the
// list.
SnakePiece* Snake::CreateCar() {
    SnakePiece* car = snakePieceTemplate.Instantiate(&gameObject());
    if (!car) return nullptr;
    m_snakePieces.emplace_back(car);
    car->snake.Reset(this);
    car->gameObject().name = snakePieceTemplate.name + "_" + std::to_string(m_snakePieceNum);
    return car;
}

void Snake::ResetHeadSkin() {
    if (!HeadRenderer) return;
    // Theme 1 picks entry 2. An index past the list leaves the present material on, and a negative
    // one becomes a huge size_t and is refused the same way.
    size_t i = static_cast<size_t>(2 * GamePlay::CurrentThemeIndex());
    if (i < skinMaterials.size()) HeadRenderer->SetSharedMaterial(skinMaterials[i]);
}

void Snake::ResetSnakeSKin() {
    ResetHeadSkin();
    for (auto& car : m_snakePieces)
        if (car) car->ResetSkin();
}

void Snake::EnterPiece(GridPiece* piece) {
    currentPiece.Reset(piece);
    if (piece) piece->OnEnter();
}

void Snake::CarTaken() {
    SnakePieceEated += 1;
    Tell(MoveStage::CarTaken);
}

void Snake::ExitPiece(GridPiece*) {
    currentPiece.Reset();
}

void Snake::BumpHead(Direction d) {
    if (!snakeHead) return;
    Transform& head = snakeHead->transform();
    Tweens::Kill(&head, true);
    Vec3 step = Coord2WorldPos(GetNextCoord(HeadCoord, d)) - Coord2WorldPos(HeadCoord);
    Ref<Snake> self(this);
    // Turned toward the wall for the bump, the engine faces its way again once it is back.
    DOPunchPosition(head, step * kBumpShare, kBumpSeconds, 1, 0.5f).OnComplete([self] {
        if (self) self->FaceAlongTrain();
    });
}

void Snake::FaceAlongTrain() {
    const auto& path = m_train.Path;
    if (path.size() < 2) return;
    Coord d = path[0] - path[1];
    OrientHead({static_cast<float>(d.Col), static_cast<float>(d.Row), 0});
}

void Snake::OrientHead(Vec3 direction) {
    if (snakeHead) snakeHead->transform().localRotation = Facing(direction);
}

// ---- steering ----

void Snake::MoveSnake(bool horizontal, int sign) {
    Swipe(horizontal ? (sign > 0 ? Direction::Right : Direction::Left)
                     : (sign > 0 ? Direction::Top : Direction::Bottom));
}

void Snake::Swipe(Direction d) {
    if (IsMoving) return;
    // A bump still running ends where it started: the head is back on its cell.
    if (snakeHead) Tweens::Kill(&snakeHead->transform(), true);
    // A layout with neither an entry nor a stacked start has no train to move.
    if (!m_train.Placed) return;
    Animate(Session().Swipe(d));
}

void Snake::Undo() {
    if (IsMoving || !m_train.Placed || !Session().BackUpDirection()) return;
    if (snakeHead) Tweens::Kill(&snakeHead->transform(), true);
    Animate(Session().BackUp());
}

void Snake::Animate(MoveReport report) {
    m_report = std::move(report);
    const Direction d = m_report.Dir;
    IsMoving = true;
    startDirection = d;
    m_moveDir = DirectionVector(d);
    m_plan = m_report.Plan;
    currentMoveEndIdx = m_plan.CurrentMoveEndIdx;
    backward = m_plan.Backward;
    m_isHitArrow = m_plan.HitArrow;
    m_train.StartDirection = d;

    if (!m_plan.Moved) {
        m_lastOutcome = m_report.Outcome;
        // A refused swipe (a back-up over an arrow under the first car among them) flashes the arrow.
        if (m_isHitArrow && grid) grid->FlashArrow(GetNextCoord(HeadCoord, d));
        OrientHead(m_moveDir);
        IsMoving = false;
        Tell(MoveStage::Blocked);
        return;
    }

    // The parts run along the session's path of the move; the session has the finished move.
    m_train.Path = m_report.MotionPath;
    m_train.MoveBegun = true;
    const auto& path = m_train.Path;
    if (backward)
        OrientHead((path[0] - path[1]).Vector3());
    else
        OrientHead(m_moveDir);

    // Parts are numbered by their own places on the path: a bridge cell may stand in the path
    // twice, so looking a car's cell up in the path can find the wrong entry.
    headPathIndex = m_plan.HeadPathIndex;
    for (auto& car : m_snakePieces)
        if (car) car->pathIndex = headPathIndex + car->Index + 1;
    Tell(MoveStage::Started);
}

bool Snake::RefreshPath() {
    m_plan = PlanMove(GetBoard(), m_train, startDirection);
    currentMoveEndIdx = m_plan.CurrentMoveEndIdx;
    backward = m_plan.Backward;
    m_isHitArrow = m_plan.HitArrow;
    return m_plan.Moved;
}

// ---- motion ----

void Snake::Update() {
    if (IsMoving) MotionStep(Time::deltaTime);
}

std::optional<Coord> Snake::GetTarCoord(int currentIndex, int endIndex) const {
    return rf::GetTarCoord(m_train.Path, backward, currentIndex, endIndex);
}

Vec3 Snake::Coord2WorldPos(Coord c) const {
    return GetBoard().Coord2WorldPos(c);
}

Quat Snake::GetPieceRotation(int i) const {
    const auto& path = m_train.Path;
    if (i < 1 || i >= static_cast<int>(path.size())) return Quat::Identity();
    const Coord ahead = path[static_cast<size_t>(i) - 1], here = path[static_cast<size_t>(i)];
    // On the siding the cars follow its bends, not the rules' zig-zag.
    if (WaitingIndex(here) >= 0 || WaitingIndex(ahead) >= 0) return Facing(PartPosition(ahead) - PartPosition(here));
    return Facing((ahead - here).Vector3());
}

Vec3 Snake::GetOffset(Coord from, Coord to, float p) const {
    return GetBoard().GetOffset(from, to, p);
}
float Snake::GetTiltAngle(Coord from, Coord to, float p) const {
    return GetBoard().GetTiltAngle(from, to, p);
}

// Projects v onto the line from a to b without clamping: a quarter of the way gives 0.25, and a
// point beyond b gives more than 1. Equal a and b divide zero by zero, which MoveCar catches.
float Snake::InverseLerp(Vec3 a, Vec3 b, Vec3 v) {
    Vec3 ab = b - a;
    return Vec3::Dot(v - a, ab) / Vec3::Dot(ab, ab);
}

void Snake::MotionStep(float dt) {
    float d = MoveSpeed * dt;
    UpdateMoveHead(d);
    for (auto& ref : m_snakePieces)
        if (SnakePiece* car = ref.Get()) MoveCar(*car, d);
    UpdateShed();
    if (IsMoving) return;
    FinishMoving();
}

void Snake::UpdateMoveHead(float d) {
    if (!snakeHead) return;
    Transform& head = snakeHead->transform();
    while (d > kBudgetEpsilon) {
        auto target = GetTarCoord(headPathIndex, currentMoveEndIdx);
        if (!target) {
            IsMoving = false;
            return;
        }
        Vec3 t = PartPosition(*target);
        Vec3 from = head.localPosition;
        Vec3 to = Vec3::MoveTowards(from, t, d);
        head.localPosition = to;
        d -= Vec3::Distance(from, to);
        if (Vec3::Distance(to, t) < kArrivalDistance) {
            GridPiece* old = currentPiece.Get();
            HeadCoord = *target;
            headPathIndex += backward ? 1 : -1;
            ExitPiece(old);
            EnterPiece(PieceAt(*target));
        }
    }
}

void Snake::MoveCar(SnakePiece& car, float budget) {
    Transform& t = car.transform();
    int last = static_cast<int>(m_train.Path.size()) - 1;
    float r = budget;
    while (r > kBudgetEpsilon) {
        auto target = GetTarCoord(car.pathIndex, car.Index + currentMoveEndIdx + 1);
        if (!target) return;
        Coord step = *target - car.Coord;
        Vec3 tp = PartPosition(*target);
        Vec3 from = t.localPosition;
        Vec3 to = Vec3::MoveTowards(from, tp, r);
        t.localPosition = to;
        float moved = Vec3::Distance(from, to);

        float p = InverseLerp(PartPosition(car.Coord), tp, to);
        if (std::isnan(p)) p = 0;
        car.SetOffsetZ(GetOffset(car.Coord, *target, p));
        Quat a = GetPieceRotation(car.pathIndex);
        Quat b;
        if (backward)
            b = GetPieceRotation(std::min(car.pathIndex + 1, last));
        else if (car.pathIndex == 1)
            b = snakeHead ? snakeHead->transform().localRotation : Quat::Identity();
        else
            b = GetPieceRotation(car.pathIndex - 1);
        t.localRotation = a == b ? a : Quat::Slerp(a, b, p);
        car.SetSlope(GetTiltAngle(car.Coord, *target, p));
        r -= moved;

        if (Vec3::Distance(to, tp) < kArrivalDistance) {
            GridPiece* old = car.currentPiece.Get();
            car.Coord = *target;
            car.pathIndex += backward ? 1 : -1;
            t.localRotation = GetPieceRotation(car.pathIndex);
            GridPiece* arrived = PieceAt(*target);
            car.SetSlope(arrived ? arrived->GetTiltAngle(step) : 0.f);
            car.ExitPiece(old);
            car.EnterPiece(arrived);
        }
    }
}

void Snake::FinishMoving() {
    const MoveOutcome& outcome = m_report.Outcome;
    m_lastOutcome = outcome;
    m_train = Session().Train();

    // The rule core has given back the cells of a backward move, so every part stands at its
    // resting place again: the head at entry 0 and car i at entry i + 1.
    for (auto& ref : m_snakePieces) {
        SnakePiece* car = ref.Get();
        if (!car) continue;
        size_t i = static_cast<size_t>(car->Index) + 1;
        car->pathIndex = car->Index + 1;
        if (i < m_train.Path.size()) car->Coord = m_train.Path[i];
        car->ExitPiece(car->currentPiece.Get());
        car->EnterPiece(PieceAt(car->Coord));
    }
    HeadCoord = m_train.HeadCoord();
    headPathIndex = 0;
    ExitPiece(currentPiece.Get());
    EnterPiece(PieceAt(HeadCoord));

    if (SnakePiece* first = Car(0)) {
        Coord d = HeadCoord - first->Coord;
        OrientHead({static_cast<float>(d.Col), static_cast<float>(d.Row), 0});
    }
    if (outcome.HitArrow && grid) grid->FlashArrow(GetNextCoord(HeadCoord, startDirection));
    if (outcome.HitArrow) Tell(MoveStage::ArrowHit);

    int joining = m_train.CarCount() - CarCount();
    for (int n = 0; n < joining; ++n) AddSnakePiece(n);
    UpdateShed();
    SnakePieceEated = 0;
    Tell(MoveStage::Finished);
}

void Snake::AddSnakePiece(int n) {
    SnakePiece* last = CarCount() > 0 ? Car(CarCount() - 1) : nullptr;
    int lastIndex = last ? last->pathIndex : 0;
    Coord lastCoord = last ? last->Coord : HeadCoord;
    size_t at = static_cast<size_t>(lastIndex) + 1;
    if (at >= m_train.Path.size()) {
        Log::Error("a collected car has no cell behind the train");
        return;
    }
    SnakePiece* car = CreateCar();
    if (!car) return;
    Coord cell = m_train.Path[at];
    car->transform().localPosition = PartPosition(cell);
    car->Coord = cell;
    car->Setup(m_snakePieceNum, PartPosition(lastCoord));
    car->pathIndex = lastIndex + 1;
    ++m_snakePieceNum;
    car->PlayAnim(n);
}

// ---- outcome ----

bool Snake::CheckSuccess() {
    if (!rf::CheckSuccess(GetBoard(), m_train)) return false;
    Tell(MoveStage::Success);
    return true;
}

bool Snake::CheckNoWay() {
    if (!rf::CheckNoWay(GetBoard(), m_train)) return false;
    Tell(MoveStage::NoWay);
    return true;
}

bool Snake::IsWay(Coord c) const {
    return rf::IsWay(GetBoard(), m_train, c);
}

float Snake::OnSucc() {
    for (size_t i = 0; i < m_snakePieces.size(); ++i)
        if (auto* car = m_snakePieces[i].Get()) car->PlaySuccAnim(static_cast<int>(i), 0.08f);
    // The last car starts after (count - 1) x 0.08 seconds and its hop takes 0.12, so five cars
    // give 0.44.
    return static_cast<float>(CarCount() - 1) * 0.08f + 0.12f;
}

}  // namespace rf
