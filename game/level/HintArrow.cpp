/*
 * Shows a hint as a pulsing marker beside the train's head, or as a restart notice without an
 * arrow. Both remember the grid's generation, and Update hides them once it differs.
 */
#include "game/level/HintArrow.h"

#include <cmath>

#include "engine/time.h"
#include "game/level/Grid.h"
#include "game/level/Snake.h"

namespace rf {

void HintArrow::Show(Direction d) {
    Hide();
    m_dir = d;
    m_time = 0;
    m_generation = snake && snake->grid ? snake->grid->Generation() : -1;
    // Marker order must match the Direction values, since the index picks the one shown.
    for (size_t i = 0; i < markers.size(); ++i)
        if (markers[i]) markers[i]->SetActive(static_cast<int>(i) == static_cast<int>(d));
    if (snake) {
        // Half a cell out from the head, over the board.
        Vec3 at = snake->Coord2WorldPos(snake->HeadCoord) + DirectionVector(d) * 0.6f;
        at.z = -0.6f;
        transform().localPosition = at;
    }
    Update();
}

void HintArrow::ShowRestart() {
    Hide();
    m_restart = true;
    m_generation = snake && snake->grid ? snake->grid->Generation() : -1;
}

std::string HintArrow::Describe() const {
    if (m_dir) return MoveName(*m_dir);
    return m_restart ? "restart" : "none";
}

void HintArrow::Hide() {
    m_dir.reset();
    m_restart = false;
    for (auto& m : markers)
        if (m) m->SetActive(false);
}

void HintArrow::Update() {
    if (!m_dir && !m_restart) return;
    bool rebuilt = !snake || !snake->grid || snake->grid->Generation() != m_generation;
    // A missing snake counts as rebuilt, so the short circuit protects the IsMoving read. Movement
    // dismisses an arrow but not the restart notice.
    if (rebuilt || (m_dir && snake->IsMoving)) {
        Hide();
        return;
    }
    if (!m_dir) return;
    m_time += Time::deltaTime;
    // With 0.8 s pulses, 0.2 s gives phase 0.25 and the peak scale 1.18.
    float phase = std::fmod(m_time, PulseSeconds) / PulseSeconds;
    float s = 1.f + 0.18f * std::sin(phase * 6.2831853f);
    transform().localScale = {s, s, s};
}

}  // namespace rf
