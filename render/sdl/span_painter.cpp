/*
 * Tints a coverage mask with one colour and blends it into the surface, only where mask and area
 * overlap.
 */
#include "render/sdl/span_painter.h"

namespace rf {

namespace {

// Left undivided by 255, so Blend adds the scaled destination and rounds just once.
void Premultiply(SDL_Color c, uint32_t a, uint32_t out[4]) {
    out[0] = c.r * a;
    out[1] = c.g * a;
    out[2] = c.b * a;
    out[3] = 255 * a;
}

}  // namespace

void SpanPainter::Mask(int x, int y, const uint8_t* mask, int w, int h, int pitch, SDL_Color c) const {
    const int x0 = std::max(x, m_area.x), x1 = std::min(x + w, m_area.x + m_area.w);
    const int y0 = std::max(y, m_area.y), y1 = std::min(y + h, m_area.y + m_area.h);
    if (x1 <= x0 || y1 <= y0 || c.a == 0) return;
    uint32_t premul[4];
    for (int py = y0; py < y1; ++py) {
        // Shifted back by x so surface column px indexes it directly: with x = 10, px = 10 reads
        // the row's first byte.
        const uint8_t* cover = mask + static_cast<size_t>(py - y) * pitch - x;
        uint32_t* row = Row(py);
        for (int px = x0; px < x1; ++px) {
            uint32_t a = cover[px];
            if (a == 0) continue;
            // Coverage 128 at c.a 128 gives 64.
            if (c.a != 255) a = Div255(a * c.a);
            Premultiply(c, a, premul);
            row[px] = Blend(row[px], premul, a);
        }
    }
}

}  // namespace rf
