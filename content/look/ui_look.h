#pragma once
// Small pieces of the interface's look that the screens share.
#include "engine/scene.h"

namespace rf::look::ui {

// The locked shop tile's picture: a grey lock for a light tile.
inline constexpr const char* kLockedSprite = "ui/locked";

// Shows the icon of the car skin in use on the image of its object, following every change.
class CurrentSkinPicture : public Component {
public:
    void Update() override;
};

}  // namespace rf::look::ui
