#pragma once
// The train-look reward popup: the next look for a rewarded video, or a
// decline that appears after 2 s. Either way it closes into the success screen.
// With ads off no video can play, so the look is offered for nothing (BtnTakeLook)
// and the decline shows at once.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "game/ui/UIScreen.h"

namespace rf {

class SkinReward : public UIScreen {
public:
    static constexpr float CancelDelaySeconds = 2;

    std::vector<std::string> IconSprites;  // entry i shows look i + 1
    Ref<Image> Icon;
    Ref<SceneObject> BtnCancel;
    Ref<SceneObject> BtnTakeLook;  // shown only while ads are off

    void Start() override;
    void OnClickUse();
    void OnClickCancel();
    // Ads off: the look is given as a watched video gives it.
    void OnClickTake();
    void Close();

    int OfferedSkin() const { return m_skinId; }

private:
    Routine ShowCancelLater();
    // Grants the offered look (the stored keys a watched video sets) and closes.
    void Grant();
    int m_skinId = 0;
};

}  // namespace rf
