/*
 * Checks at the start, and after two quiet seconds about every half second, whether a rewarded
 * video can be offered, and sets the button to match.
 */
#include "game/ui/VideoButton.h"

#include "game/ui/ScreenServices.h"

namespace rf {

void VideoButton::Update() {
    if (Time::time - m_lastClickSkipTime > QuietSeconds &&
        Time::time - m_lastCheckVideoTime > CheckIntervalSeconds) {
        UpdateSkipButton();
        m_lastCheckVideoTime = Time::time;
    }
}

void VideoButton::UpdateSkipButton() {
    if (!screens::AdsOn()) {
        if (Button_) Button_->gameObject().SetActive(false);
        return;
    }
    bool ready = screens::IsRewardedVideoReady(Placement);
    // Written only when the state differs.
    if (Button_ && Button_->interactable != ready) Button_->interactable = ready;
}

}  // namespace rf
