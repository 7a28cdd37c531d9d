#pragma once
// The home screen: a press anywhere on it starts play. It also carries a
// fold-out settings panel whose button is ignored while the panel animates.
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/pointer_events.h"
#include "game/framework/AnimationEvent.h"
#include "game/ui/ScreenLinks.h"
#include "game/ui/UIScreen.h"

namespace rf {

class MainScreen : public UIScreen, public IMainScreenLink, public IPointerDownHandler {
public:
    Ref<SceneObject> Guide;
    Ref<Animator> SettingAnimator;  // states "Open" and "Close"
    Ref<AnimationEvent> SettingAnimEvent;
    bool NeedClickToStart = true;

    void Awake() override;
    void OnEnable() override { CloseSetting(); }
    void OnDisable() override { CloseSetting(); }
    void OnDestroy() override;

    void CloseSetting();
    void ClickSetting();
    void OnSettingAnimFinished() { m_settingAniming = false; }

    void OnPointerDown(PointerEventData& eventData) override;
    void SetNeedClickToStart(bool needClick) override { NeedClickToStart = needClick; }

    bool IsSettingClosed() const { return m_settingClose; }
    bool IsSettingAnimating() const { return m_settingAniming; }

private:
    bool m_settingClose = true;
    bool m_settingAniming = false;
    int m_animFinishedHandler = 0;
};

}  // namespace rf
