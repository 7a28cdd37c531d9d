#pragma once
// The eighteen car skins of the shop: colours, a pattern and a body shape each,
// shared by their icons and their models.
#include "engine/math.h"

namespace rf::look {

struct CarSkinLook {
    Color body, trim;
    int pattern;  // 0 plain, 1 stripe, 2 dots, 3 checks, 4 star, 5 heart, 6 flames, 7 zigzag
    int shape;    // 0 saloon, 1 van, 2 racer
};

inline constexpr int kCarSkinCount = 18;

// Skin 1 to 18 (clamped), as the catalogue numbers them.
const CarSkinLook& CarSkin(int skinNumber);

}  // namespace rf::look
