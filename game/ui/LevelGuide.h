#pragma once
// Decides what the guide overlay shows. A level whose table record asks for the swipe hand
// shows the first swipe of its stored solution, from the train's head, until the player moves
// the train; a level that asks for a card shows it once the board is in view, and once the
// player has tapped it away it never shows again on this profile. Nothing shows while the board
// is out of view or the level is won. A train stuck in a trap, after its second blocked swipe,
// is shown the swipe that backs it out (GamePlay::BackUpHand).
#include <optional>
#include <string>

#include "engine/engine.h"
#include "game/level/Direction.h"
#include "game/level/GuideKind.h"
#include "game/level/LevelPack.h"

namespace rf {

class GamePlay;
class GuideScreen;

class LevelGuide : public Component {
public:
    Ref<GuideScreen> Screen;
    // One line on the in-game screen that says the goal, shown once on this profile: on the
    // level with the swipe hand, from its first move until that level is won.
    Ref<SceneObject> GoalLine;
    static constexpr const char* GoalSeenKey = "GuideSeenGoal";
    // One line under the passenger in the start view that says what the passenger waits for,
    // shown once on this profile: remembered when the player starts a level with it in view.
    Ref<SceneObject> PassengerLine;
    static constexpr const char* PassengerSeenKey = "GuideSeenPassenger";

    // The settings key that remembers a guide as seen (GuideSeenKey).
    static std::string SeenKey(GuideKind kind);
    static bool Seen(GuideKind kind);
    static void MarkSeen(GuideKind kind);

    void Start() override;
    void LateUpdate() override;

private:
    // The guide the level asks for now, or None.
    GuideKind Wanted(const GamePlay& flow);
    std::optional<Direction> FirstSwipe(const GamePlay& flow);
    void ShowHand(const GamePlay& flow, Direction swipe);
    void UpdateGoalLine(const GamePlay* flow);
    void UpdatePassengerLine(const GamePlay* flow);

    bool m_solutionsRead = false;
    LevelSolutions m_solutions;
};

}  // namespace rf
