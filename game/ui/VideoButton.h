#pragma once
// Greys out a video button while no rewarded video of its placement is ready, and hides it
// while ads are off (then no video can be offered at all).
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "game/ads/AdTypes.h"

namespace rf {

class VideoButton : public Component {
public:
    static constexpr float QuietSeconds = 2;
    static constexpr float CheckIntervalSeconds = 0.5f;

    AdPlacement Placement = AdPlacement::CoinReward;
    Ref<Button> Button_;

    void Start() override { UpdateSkipButton(); }
    void Update() override;
    void UpdateSkipButton();

private:
    float m_lastClickSkipTime = 0;  // never set: the quiet time counts from the start
    float m_lastCheckVideoTime = 0;
};

}  // namespace rf
