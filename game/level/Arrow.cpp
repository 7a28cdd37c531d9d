/*
 * Shows the arrow whose index equals the direction, none if out of range, and starts the effect
 * once.
 */
#include "game/level/Arrow.h"

namespace rf {

void Arrow::Setup(int dir) {
    direction = dir;
    for (size_t i = 0; i < arrows.size(); ++i)
        if (arrows[i]) arrows[i]->SetActive(static_cast<int>(i) == dir);
}

void Arrow::PlayFx() {
    if (m_fxPlayed) return;
    m_fxPlayed = true;
    if (fx) fx->SetActive(true);
}

}  // namespace rf
