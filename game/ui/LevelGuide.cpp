/*
 * Works out anew each frame what the guide overlay and two one-time text lines show, from the game
 * flow's state and the seen flags kept in Progress. LateUpdate refreshes the two lines, then asks
 * Wanted for a guide and passes the answer to Screen as a hand, a card or nothing. What ends a
 * guide is a seen flag or a changed game state, picked up at the next frame.
 */
#include "game/ui/LevelGuide.h"

#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "game/level/GamePlay.h"
#include "game/level/Grid.h"
#include "game/level/Snake.h"
#include "game/player/Progress.h"
#include "game/ui/GuideScreen.h"

namespace rf {

namespace {
// How far the hand drags, in cells of the board.
constexpr float kHandCells = 2.5f;

}  // namespace

std::string LevelGuide::SeenKey(GuideKind kind) {
    return GuideSeenKey(kind);
}

bool LevelGuide::Seen(GuideKind kind) {
    return Progress::GuideSeen(SeenKey(kind));
}

void LevelGuide::MarkSeen(GuideKind kind) {
    if (kind != GuideKind::None) Progress::MarkGuideSeen(SeenKey(kind));
}

void LevelGuide::Start() {
    // The tap reaches Wanted through the seen flag: once it is set, Wanted stops asking for that
    // card. The lambda captures nothing, so it does not depend on this component staying alive.
    if (Screen) Screen->onCardDismissed = [](GuideKind kind) { MarkSeen(kind); };
}

GuideKind LevelGuide::Wanted(const GamePlay& flow) {
    if (flow.GameState != GameState::Gaming || !flow.IsStageReady() || !flow.Grid || !flow.Snake)
        return GuideKind::None;
    // The start view keeps the board far below, out of sight.
    if (flow.Grid->transform().localPosition.y != 0) return GuideKind::None;
    GuideKind kind = GuideKindOf(flow.LevelConfigData.Guide);
    if (kind == GuideKind::None || Seen(kind)) return GuideKind::None;
    if (kind == GuideKind::SwipeHand) {
        const Snake& train = *flow.Snake;
        // The game flow remembers the hand as seen at the first move.
        if (train.IsMoving || !(train.HeadCoord == train.startCoord())) return GuideKind::None;
    }
    return kind;
}

std::optional<Direction> LevelGuide::FirstSwipe(const GamePlay& flow) {
    if (!m_solutionsRead) {
        // Set before the load, so a missing or malformed file is tried and warned about once
        // instead of every frame; the list then stays empty and every index below gives no swipe.
        m_solutionsRead = true;
        try {
            std::string label;
            Json json = Resources::LoadJson("levels/solutions", &label);
            m_solutions = ParseSolutions(json, label);
        } catch (const std::exception& e) {
            Log::Warning(std::string("guide: no stored solutions, so no swipe to show: ") + e.what());
        }
    }
    const int index = flow.LevelConfigData.Index;
    if (index < 0 || index >= static_cast<int>(m_solutions.size()) || m_solutions[index].empty())
        return std::nullopt;
    return m_solutions[index].front();
}

void LevelGuide::ShowHand(const GamePlay& flow, Direction swipe) {
    const Snake& train = *flow.Snake;
    Camera* camera = flow.GameCamera.Get();
    Canvas* canvas = Screen->gameObject().GetComponentInParent<Canvas>();
    if (!camera || !canvas || !train.snakeHead) return;
    const Transform& space = train.transform();
    const Vec3 head = train.snakeHead->transform().localPosition;
    // Both ends are in the train's local space, so they go through world and screen space to reach
    // canvas units. LateUpdate repeats this each frame, which keeps the hand on the head when the
    // camera moves.
    auto onCanvas = [&](Vec3 local) {
        Vec3 screen = camera->WorldToScreenPoint(space.TransformPoint(local));
        return canvas->ScreenToCanvas({screen.x, screen.y});
    };
    Screen->ShowHand(onCanvas(head), onCanvas(head + DirectionVector(swipe) * kHandCells));
}

void LevelGuide::UpdateGoalLine(const GamePlay* flow) {
    if (!GoalLine) return;
    bool show = false;
    if (flow && GuideKindOf(flow->LevelConfigData.Guide) == GuideKind::SwipeHand && Seen(GuideKind::SwipeHand) &&
        !Progress::GuideSeen(GoalSeenKey)) {
        // Only a line that was actually up counts as read. In Result, show comes out false, so the
        // line also hides in this same call.
        if (flow->GameState == GameState::Result && GoalLine->activeSelf()) Progress::MarkGuideSeen(GoalSeenKey);
        show = flow->GameState == GameState::Gaming && flow->IsBoardInView();
    }
    if (GoalLine->activeSelf() != show) GoalLine->SetActive(show);
}

void LevelGuide::UpdatePassengerLine(const GamePlay* flow) {
    if (!PassengerLine) return;
    bool show = false;
    if (flow && !Progress::GuideSeen(PassengerSeenKey)) {
        // The board comes into view when the player starts the level: the line has been read.
        if (flow->IsBoardInView() && PassengerLine->activeSelf()) Progress::MarkGuideSeen(PassengerSeenKey);
        show = !flow->IsBoardInView();
    }
    // Runs last: the marking above tests whether the line is still up from the previous frame, and
    // hiding it first would leave it unmarked.
    if (PassengerLine->activeSelf() != show) PassengerLine->SetActive(show);
}

void LevelGuide::LateUpdate() {
    GamePlay* flow = GamePlay::Instance.Get();
    UpdateGoalLine(flow);
    UpdatePassengerLine(flow);
    if (!Screen) return;
    const GuideKind want = flow ? Wanted(*flow) : GuideKind::None;
    // A train stuck in a trap is shown the swipe that backs it out, until it moves.
    if (want == GuideKind::None && flow && flow->BackUpHand() && flow->IsGameState() && flow->Snake &&
        !flow->Snake->IsMoving) {
        ShowHand(*flow, *flow->BackUpHand());
        return;
    }
    if (want == GuideKind::None) {
        Screen->HideGuide();
    } else if (want == GuideKind::SwipeHand) {
        if (std::optional<Direction> swipe = FirstSwipe(*flow))
            ShowHand(*flow, *swipe);
        else
            Screen->HideGuide();
    } else {
        Screen->ShowCard(want);
    }
}

}  // namespace rf
