#pragma once
// Paints rows of pixels straight into a 32-bit SDL surface: opaque fills, source-over blends
// of one colour, and text coverage masks tinted by a colour. A colour is prepared once as an
// Ink (the surface's pixel, and the colour premultiplied by its alpha), so a blended pixel
// costs a multiply per channel and an opaque one a store.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace rf {

// Rows of opaque pixels, four at a time with the last four overlapping the ones before: a
// short row costs a store or two rather than a loop per pixel and its mispredicted exit.
namespace spans {

using Quad = uint32_t __attribute__((vector_size(16)));

inline Quad Load(const uint32_t* p) {
    Quad q;
    std::memcpy(&q, p, sizeof q);
    return q;
}
inline void Store(uint32_t* p, Quad q) { std::memcpy(p, &q, sizeof q); }

// p[0, n) = pixel, for n >= 1.
inline void Fill(uint32_t* p, int n, uint32_t pixel) {
    if (n < 4) {
        p[0] = pixel;
        p[n >> 1] = pixel;
        p[n - 1] = pixel;
        return;
    }
    const Quad q = {pixel, pixel, pixel, pixel};
    uint32_t* const last = p + n - 4;
    for (; p < last; p += 4) Store(p, q);
    Store(last, q);
}

// p[i] = pixel where ranks[i] <= rank, for i in [0, n), n >= 1. Writing a pixel twice gives
// the same, so the overlap is harmless.
inline void FillAtOrBelow(uint32_t* p, const uint32_t* ranks, int n, uint32_t rank, uint32_t pixel) {
    if (n < 4) {
        for (int i : {0, n >> 1, n - 1}) p[i] = ranks[i] <= rank ? pixel : p[i];
        return;
    }
    const Quad q = {pixel, pixel, pixel, pixel}, limit = {rank, rank, rank, rank};
    auto four = [&](int i) {
        const Quad show = reinterpret_cast<Quad>(Load(ranks + i) <= limit);
        Store(p + i, (q & show) | (Load(p + i) & ~show));
    };
    for (int i = 0; i < n - 4; i += 4) four(i);
    four(n - 4);
}

}  // namespace spans

class SpanPainter {
public:
    struct Ink {
        SDL_Color color{};
        uint32_t pixel = 0;  // the colour, opaque, in the surface's format
        // The colour times its alpha / 255, in the surface's byte order, split into bytes 0 and 2
        // (low) and 1 and 3 (high), so a blend works on two channels in one multiply.
        uint32_t low = 0, high = 0;
    };

    // area: the pixels that may be written (viewport and clip, inside the surface).
    SpanPainter(SDL_Surface* surface, SDL_Rect area)
        : m_surface(surface),
          m_area(area),
          m_shift{surface->format->Rshift, surface->format->Gshift, surface->format->Bshift,
                  surface->format->Ashift},
          m_hasAlpha(surface->format->Amask != 0) {}
    const SDL_Rect& Area() const { return m_area; }

    Ink MakeInk(SDL_Color c) const {
        Ink ink;
        ink.color = c;
        const uint32_t values[4] = {c.r, c.g, c.b, 255};
        uint32_t bytes[4] = {};
        for (int i = 0; i < (m_hasAlpha ? 4 : 3); ++i) {
            ink.pixel |= values[i] << m_shift[i];
            bytes[m_shift[i] / 8] = values[i] * c.a / 255u;
        }
        ink.low = bytes[0] | bytes[2] << 16;
        ink.high = bytes[1] | bytes[3] << 16;
        return ink;
    }

    // Covers [x0, x1) of row y (surface pixels, cut to the area) with the ink over what is there.
    // With ranks (ranks[x] for surface column x): marking, it writes `rank` where it paints;
    // else it paints only where the rank is at most `rank`. A see-through ink marks nothing:
    // what lies behind it still shows.
    void Fill(int y, int x0, int x1, const Ink& ink, uint32_t* ranks = nullptr, uint32_t rank = 0,
              bool marking = false) const {
        if (y < m_area.y || y >= m_area.y + m_area.h || ink.color.a == 0) return;
        x0 = std::max(x0, m_area.x);
        x1 = std::min(x1, m_area.x + m_area.w);
        if (x1 <= x0) return;
        uint32_t* row = Row(y);
        if (ink.color.a != 255) {
            const uint32_t keep = 255 - ink.color.a;
            if (!ranks || marking) {
                for (int x = x0; x < x1; ++x) row[x] = Over(row[x], ink, keep);
            } else {
                for (int x = x0; x < x1; ++x) row[x] = ranks[x] <= rank ? Over(row[x], ink, keep) : row[x];
            }
            return;
        }
        if (!ranks) {
            spans::Fill(row + x0, x1 - x0, ink.pixel);
        } else if (marking) {
            spans::Fill(row + x0, x1 - x0, ink.pixel);
            spans::Fill(ranks + x0, x1 - x0, rank);
        } else {
            spans::FillAtOrBelow(row + x0, ranks + x0, x1 - x0, rank, ink.pixel);
        }
    }
    // Draws a coverage mask (8-bit alpha, `pitch` bytes a row) of w × h with its top left at
    // x, y, in colour c: each pixel gets c at the mask's coverage × c's alpha.
    void Mask(int x, int y, const uint8_t* mask, int w, int h, int pitch, SDL_Color c) const;

private:
    uint32_t* Row(int y) const {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(m_surface->pixels) +
                                           static_cast<size_t>(y) * m_surface->pitch);
    }
    // The ink over dst: dst × keep / 255 + the ink, two channels at a time. Never carries over
    // into the next channel: ink ≤ alpha and dst × keep / 255 ≤ 255 - alpha.
    static uint32_t Over(uint32_t dst, const Ink& ink, uint32_t keep) {
        auto scale = [keep](uint32_t pair) {
            pair = pair * keep + 0x00800080u;
            return ((pair + ((pair >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        };
        return (scale(dst & 0x00FF00FFu) + ink.low) | ((scale((dst >> 8) & 0x00FF00FFu) + ink.high) << 8);
    }
    // v / 255, rounded, for v in 0..255 × 255.
    static uint32_t Div255(uint32_t v) {
        v += 128;
        return (v + (v >> 8)) >> 8;
    }
    // dst × (255 - a) / 255 + premultiplied source, per channel, for a in 0..255.
    uint32_t Blend(uint32_t dst, const uint32_t premul[4], uint32_t a) const {
        const uint32_t keep = 255 - a;
        uint32_t out = 0;
        for (int i = 0; i < (m_hasAlpha ? 4 : 3); ++i) {
            const uint32_t d = (dst >> m_shift[i]) & 0xFF;
            out |= Div255(d * keep + premul[i]) << m_shift[i];
        }
        return out;
    }

    SDL_Surface* m_surface;
    SDL_Rect m_area;
    int m_shift[4];  // of r, g, b, a: every 32-bit format keeps each in one byte
    bool m_hasAlpha;
};

}  // namespace rf
