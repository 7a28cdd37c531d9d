/*
 * On every update, copies the current car skin's icon to its object's image, unless either one is
 * missing.
 */
#include "content/look/ui_look.h"

#include "engine/ui/image.h"
#include "game/core/Game.h"
#include "game/player/SkinManager.h"

namespace rf::look::ui {

void CurrentSkinPicture::Update() {
    auto* image = GetComponent<Image>();
    const CarSkinInfo* skin = Game::SkinManager().GetCurrSkinInfo();
    if (image && skin) image->sprite = skin->GetIconprite();
}

}  // namespace rf::look::ui
