#pragma once
// One tile of the shop: a car skin's icon (or the locked picture), the frame
// of the car in use and the highlight of the running draw.
#include <functional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "game/player/CarSkinInfo.h"

namespace rf {

class CarSkinItemUI : public Component {
public:
    Ref<Image> Icon;
    std::string UnlockSprite;  // shown while the skin is locked
    Ref<SceneObject> BgSelect;
    Ref<SceneObject> BgRandoming;
    // The catalogue entry shown; the catalogue lives for the whole run. Null for an empty slot.
    CarSkinInfo* Data = nullptr;
    std::function<void(CarSkinItemUI*)> onClick;
    Ref<Animator> Anim;  // unlock effect, state "Play"

    void Start() override;
    void Setup(CarSkinInfo* info);
    void RefreshIcon();
    void SetSelect(bool selected);
    void SetRandoming(bool highlighted);
    void PlayunlockAnim();
    void OnClick();

    bool IsUnlocked() const { return Data && Data->IsUnlock; }
    int SkinId() const { return Data ? Data->SkinId : 0; }
};

}  // namespace rf
