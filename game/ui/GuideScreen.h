#pragma once
// The guide overlay: an animated hand that shows a swipe, or a card that explains something new
// on the board and goes away at the first tap. `LevelGuide` decides what it shows and when; the
// overlay is active only while it shows something.
#include <functional>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level/GuideKind.h"
#include "game/ui/UISingletonScreen.h"

namespace rf {

class GuideScreen : public UISingletonScreen<GuideScreen> {
public:
    static constexpr const char* ScreenName = "GuideScreen";
    static constexpr float DesignWidth = 1242, DesignHeight = 2688;
    static constexpr float CanvasWidth = 720, CanvasHeight = 1280;
    // One pass of the hand: it appears, drags along the swipe, lifts and fades.
    static constexpr float HandCycleSeconds = 1.5f;

    Ref<SceneObject> Guide;  // the hand, anchored to the overlay's lower-left corner
    Ref<SceneObject> Card;   // full-screen: a dimmer that takes the tap and the card on it
    Ref<Text> CardTitle;
    Ref<Text> CardBody;
    float offset_x = 0;
    float offset_y = 0;
    // Called when the player taps the card away.
    std::function<void(GuideKind)> onCardDismissed;

    void Hide() {}
    void OnStartGame() {}
    void OnGameFinish() {}
    void Next() {}
    static Vec2 Pos(float x, float y) {
        return {x / DesignWidth * CanvasWidth, y / DesignHeight * CanvasHeight};
    }

    // The hand dragging from one point of the canvas (units, lower-left origin) to another.
    void ShowHand(Vec2 from, Vec2 to);
    void ShowCard(GuideKind kind);
    void HideGuide();
    // What is on screen now; None while the overlay is hidden.
    GuideKind Shown() const { return m_shown; }
    // The card's button.
    void OnClickCard();

    void Update() override;

private:
    void PlaceHand();

    GuideKind m_shown = GuideKind::None;
    Vec2 m_from, m_to;
    float m_handTime = 0;
    [[maybe_unused]] int m_step = 0;
    [[maybe_unused]] float m_lastClickTime = 0;
    [[maybe_unused]] bool m_isDoing = false;
    [[maybe_unused]] bool m_isGuiding = false;
};

// The words of each card.
struct GuideCardText {
    const char* title;
    const char* body;
};
GuideCardText CardText(GuideKind kind);

}  // namespace rf
