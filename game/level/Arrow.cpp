/*
 * Switches a one-way piece's models by direction and blinks the raised marker on a countdown:
 * Flash starts it, Update runs it down, and at zero the marker falls back to the covered state.
 */
#include "game/level/Arrow.h"

namespace rf {

void Arrow::Setup(int dir) {
    direction = dir;
    for (size_t i = 0; i < arrows.size(); ++i)
        if (arrows[i]) arrows[i]->SetActive(static_cast<int>(i) == dir);
}

void Arrow::ShowRaised(bool shown) {
    for (size_t i = 0; i < raised.size(); ++i)
        if (raised[i]) raised[i]->SetActive(shown && static_cast<int>(i) == direction);
}

bool Arrow::RaisedShown() const {
    // A negative direction becomes a huge index here and fails the bounds test.
    auto i = static_cast<size_t>(direction);
    return i < raised.size() && raised[i] && raised[i]->activeSelf();
}

void Arrow::SetCovered(bool covered) {
    m_covered = covered;
    // During a blink the new state is only stored; Update applies it at the end.
    if (!Flashing()) ShowRaised(covered);
}

void Arrow::Flash() {
    m_flashLeft = kFlashSeconds;
    ShowRaised(true);
}

void Arrow::Update() {
    if (m_flashLeft <= 0) return;
    m_flashLeft -= Time::deltaTime;
    if (m_flashLeft <= 0) {
        m_flashLeft = 0;
        ShowRaised(m_covered);
        return;
    }
    // On for a period, off for a period, ending on.
    ShowRaised(static_cast<int>(m_flashLeft / kFlashPeriod) % 2 == 0);
}

void Arrow::PlayFx() {
    if (m_fxPlayed) return;
    m_fxPlayed = true;
    if (fx) fx->SetActive(true);
}

}  // namespace rf
