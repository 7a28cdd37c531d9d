#pragma once
// The hint on the board: an arrow from the train's head toward the swipe a hint gave,
// pulsing until the train next moves (or the level is rebuilt).
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/level/Direction.h"

namespace rf {

class Snake;

class HintArrow : public Component {
public:
    static inline Ref<HintArrow> Instance;  // the scene's one hint arrow

    Ref<rf::Snake> snake;
    std::vector<Ref<SceneObject>> markers;  // one per Direction, indexed by its value
    float PulseSeconds = 0.8f;              // one grow-and-shrink

    // Shows the arrow for a swipe from where the head stands now.
    void Show(Direction d);
    // A train that can no longer win: no arrow, the hint is to restart (kept until the rebuild).
    void ShowRestart();
    void Hide();
    std::optional<Direction> Shown() const { return m_dir; }
    // "up", "right", "down", "left", "restart" or "none".
    std::string Describe() const;

    void Awake() override { Instance.Reset(this); }
    void Update() override;

private:
    std::optional<Direction> m_dir;
    bool m_restart = false;
    int m_generation = -1;
    float m_time = 0;
};

}  // namespace rf
