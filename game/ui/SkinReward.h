#pragma once
// The train-look reward popup: the next look for a rewarded video, or a
// decline that appears after 2 s. Either way it closes into the success screen.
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

    void Start() override;
    void OnClickUse();
    void OnClickCancel();
    void Close();

    int OfferedSkin() const { return m_skinId; }

private:
    Routine ShowCancelLater();
    int m_skinId = 0;
};

}  // namespace rf
