#include "content/look/app_icon.h"

#include "content/look/palette.h"

namespace rf::look {

SpriteImage PaintAppIcon(int size) {
    namespace p = palette;
    SpriteCanvas c(size, size, 100);
    c.Fill(Paint::Linear(p::Blue, p::BlueDark, {50, 0}, {50, 100}));
    // A 3 × 3 board inside the middle 64 units, so a round mask keeps all of it.
    const float cell = 20, gap = 2, x0 = 20, y0 = 20;
    c.RoundRect(x0 - 3, y0 - 3, 3 * cell + 6, 3 * cell + 6, 5, p::BoardBase);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            c.RoundRect(x0 + col * cell + gap / 2, y0 + row * cell + gap / 2, cell - gap, cell - gap, 3, p::TileTop);
    auto centre = [&](int col, int row) { return Vec2{x0 + (col + 0.5f) * cell, y0 + (row + 0.5f) * cell}; };
    // The train's trail: covered cells, then two cars and the locomotive.
    const Vec2 trail[] = {centre(0, 2), centre(0, 1), centre(0, 0), centre(1, 0), centre(2, 0), centre(2, 1)};
    for (int i = 0; i + 1 < 6; ++i) c.Capsule(trail[i], trail[i + 1], 5, p::Gold);
    c.RoundRect(trail[3].x - 7, trail[3].y - 7, 14, 14, 4, p::Green);
    c.RoundRect(trail[4].x - 7, trail[4].y - 7, 14, 14, 4, p::Green);
    c.RoundRect(trail[5].x - 8, trail[5].y - 8, 16, 16, 5, p::Red);
    c.Circle(trail[5] + Vec2{0, 3}, 3, p::Roof);
    return c.ToImage();
}

}  // namespace rf::look
