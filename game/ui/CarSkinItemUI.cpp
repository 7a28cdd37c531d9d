/*
 * Shows one catalogue entry as a tile. Setup binds the entry and resets the tile's look; later
 * calls change one part each, and a click is passed on to onClick.
 */
#include "game/ui/CarSkinItemUI.h"

#include "game/core/Game.h"
#include "game/player/SkinManager.h"
#include "game/ui/ScreenTools.h"

namespace rf {

void CarSkinItemUI::Start() {
    if (Anim) Anim->gameObject().SetActive(false);
}

void CarSkinItemUI::Setup(CarSkinInfo* info) {
    Data = info;
    RefreshIcon();
    SetSelect(info && info->SkinId == Game::SkinManager().CurrentSkinId.Value());
    SetRandoming(false);
}

void CarSkinItemUI::RefreshIcon() {
    // IsUnlocked is false for a null Data, so an empty slot gets the locked picture and Data is
    // not dereferenced.
    if (Icon) Icon->sprite = IsUnlocked() ? Data->GetIconprite() : UnlockSprite;
}

void CarSkinItemUI::SetSelect(bool selected) {
    screens::SetShown(BgSelect, selected);
}

void CarSkinItemUI::SetRandoming(bool highlighted) {
    screens::SetShown(BgRandoming, highlighted);
}

void CarSkinItemUI::PlayunlockAnim() {
    if (!Anim) return;
    // Start left the effect's object inactive, so it has to be woken before it can play.
    Anim->gameObject().SetActive(true);
    Anim->Play("Play", 0, 0);
}

void CarSkinItemUI::OnClick() {
    if (onClick) onClick(this);
}

}  // namespace rf
