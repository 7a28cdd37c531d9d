#pragma once
// The in-game skip-level button: offered for a rewarded video from level
// StartShowLevel on, while the ads switch is on and a skip video is ready.
// It polls at most twice a second and stays quiet for 2 s after a press.
#include "engine/engine.h"

namespace rf {

class SkipButton : public Component {
public:
    static constexpr float ClickQuietSeconds = 2;
    static constexpr float CheckIntervalSeconds = 0.5f;

    Ref<SceneObject> Button_;
    bool EnableSkip = false;
    int StartShowLevel = 3;

    void Update() override;
    void UpdateSkipButton();
    void OnClickSkip();
    void Hide();

private:
    float m_lastClickSkipTime = 0;
    float m_lastCheckVideoTime = 0;
};

}  // namespace rf
