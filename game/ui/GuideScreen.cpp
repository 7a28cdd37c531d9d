/*
 * Shows one guide at a time, either a swiping hand or a text card, with m_shown as the single
 * record of which. ShowHand and ShowCard each switch the other's object off, and HideGuide returns
 * to None and hides the whole screen. Update animates just the hand; a card stands still until it
 * is clicked or replaced.
 */
#include "game/ui/GuideScreen.h"

#include <cmath>

#include "engine/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace rf {

GuideCardText CardText(GuideKind kind) {
    switch (kind) {
        case GuideKind::BackingUp:
            return {"Back up", "Stuck? Swipe toward the first car\nand the train backs up along its track."};
        case GuideKind::CarsToCollect:
            return {"Collect the cars",
                    "Drive over a waiting car to couple it.\nEvery car must join the train."};
        case GuideKind::Arrows:
            return {"One-way track", "An arrow lets the train cross\nonly the way it points."};
        case GuideKind::Bridges:
            return {"Bridges", "Cross a bridge cell twice:\nonce over the bridge, once under it."};
        case GuideKind::StackedStart:
            return {"Stacked start",
                    "The cars wait stacked under the engine\nand rise one by one as it drives off."};
        // These two kinds have no card and get empty texts. Naming them instead of using a default
        // lets a compiler warn when a new kind has no words.
        case GuideKind::None:
        case GuideKind::SwipeHand:
            break;
    }
    return {"", ""};
}

void GuideScreen::ShowHand(Vec2 from, Vec2 to) {
    // The cycle restarts only when the hand was not already showing, so repeated calls with new
    // end points do not make it stutter.
    if (m_shown != GuideKind::SwipeHand) m_handTime = 0;
    m_shown = GuideKind::SwipeHand;
    m_from = from;
    m_to = to;
    gameObject().SetActive(true);
    if (Card) Card->SetActive(false);
    if (Guide) Guide->SetActive(true);
    PlaceHand();
}

void GuideScreen::ShowCard(GuideKind kind) {
    if (m_shown == kind) return;
    m_shown = kind;
    GuideCardText words = CardText(kind);
    if (CardTitle) CardTitle->text = words.title;
    if (CardBody) CardBody->text = words.body;
    gameObject().SetActive(true);
    if (Guide) Guide->SetActive(false);
    if (Card) Card->SetActive(true);
}

void GuideScreen::HideGuide() {
    if (m_shown == GuideKind::None) return;
    m_shown = GuideKind::None;
    gameObject().SetActive(false);
}

void GuideScreen::OnClickCard() {
    // Copied first because HideGuide resets m_shown to None. Hiding comes before the callback, so
    // a guide the callback opens is not closed again.
    GuideKind dismissed = m_shown;
    if (dismissed == GuideKind::None || dismissed == GuideKind::SwipeHand) return;
    HideGuide();
    if (onCardDismissed) onCardDismissed(dismissed);
}

void GuideScreen::Update() {
    if (m_shown != GuideKind::SwipeHand) return;
    // Wrapping with fmod carries the overshoot into the next cycle and keeps the time below
    // HandCycleSeconds.
    m_handTime = std::fmod(m_handTime + Time::deltaTime, HandCycleSeconds);
    PlaceHand();
}

void GuideScreen::PlaceHand() {
    if (!Guide) return;
    // Press (fade in), drag with an ease, lift (fade out) at the far end.
    const float t = m_handTime / HandCycleSeconds;
    const float pressEnd = 0.15f, dragEnd = 0.7f;
    float along = 0, alpha = 1;
    if (t < pressEnd) {
        alpha = t / pressEnd;
    } else if (t < dragEnd) {
        float k = (t - pressEnd) / (dragEnd - pressEnd);
        // Smoothstep: the drag starts and ends at zero speed. At t = 0.425, k is 0.5 and the hand
        // is halfway between the two points.
        along = k * k * (3 - 2 * k);
    } else {
        along = 1;
        // Fades over the last 30 % of the cycle: at t = 0.85 alpha is 1 - 0.15 / 0.3 = 0.5.
        alpha = 1 - (t - dragEnd) / (1 - dragEnd);
    }
    if (auto* rect = GetRect(*Guide)) rect->SetAnchoredPosition(m_from + (m_to - m_from) * along);
    if (auto* group = Guide->GetComponent<CanvasGroup>()) group->SetAlpha(alpha);
}

}  // namespace rf
