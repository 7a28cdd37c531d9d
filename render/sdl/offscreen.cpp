/*
 * Draws a frame into an SDL surface in memory and reads it back as single pixels or as a PNG file.
 * SDL renderers queue their commands, so both ways of reading flush the renderer before they look
 * at the surface. RenderFrameToPng joins the steps: it makes the target, has FrameBuilder fill a
 * draw list for the letterboxed view, plays the list through SdlBackend and saves the result.
 */
#include "render/sdl/offscreen.h"

#include <vector>

#include "engine/log.h"
#include "render/frame.h"
#include "render/png.h"
#include "render/sdl/sdl_backend.h"

namespace rf {

// A failed step returns early and leaves m_renderer null, which is what Valid tests.
OffscreenTarget::OffscreenTarget(int width, int height) : m_width(width), m_height(height) {
    if (width <= 0 || height <= 0) {
        Log::Error("render: off-screen target of " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels is empty");
        return;
    }
    // RGBA32 names a byte order, red first whatever the machine's endianness, so PixelAt and
    // SavePng can pick channels by byte index.
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!m_surface) {
        Log::Error(std::string("render: cannot make an off-screen surface: ") + SDL_GetError());
        return;
    }
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) {
        Log::Error(std::string("render: cannot make a software renderer: ") + SDL_GetError());
        return;
    }
    // Opaque black from the start, so the bars outside a letterbox viewport come out black.
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
}

OffscreenTarget::~OffscreenTarget() {
    // The renderer draws into the surface, so it has to go first.
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

Pixel OffscreenTarget::PixelAt(int x, int y) const {
    if (!m_surface || x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    SDL_RenderFlush(m_renderer);
    // Rows lie pitch bytes apart, which may be more than width × 4.
    const auto* row =
        static_cast<const uint8_t*>(m_surface->pixels) + static_cast<size_t>(y) * m_surface->pitch;
    const uint8_t* p = row + static_cast<size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool OffscreenTarget::SavePng(const std::string& path, std::string* error) const {
    if (!m_surface) {
        if (error) *error = "no off-screen surface";
        return false;
    }
    SDL_RenderFlush(m_renderer);
    // RGB only: the frame is opaque, and viewers show stray alpha as holes.
    std::vector<uint8_t> rgb(static_cast<size_t>(m_width) * m_height * 3);
    for (int y = 0; y < m_height; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(m_surface->pixels) + static_cast<size_t>(y) * m_surface->pitch;
        uint8_t* out = rgb.data() + static_cast<size_t>(y) * m_width * 3;
        for (int x = 0; x < m_width; ++x) {
            out[x * 3 + 0] = row[x * 4 + 0];
            out[x * 3 + 1] = row[x * 4 + 1];
            out[x * 3 + 2] = row[x * 4 + 2];
        }
    }
    return WritePng(path, m_width, m_height, 3, rgb.data(), 0, error);
}

bool RenderFrameToPng(World& world, int width, int height, const std::string& path, std::string* error) {
    OffscreenTarget target(width, height);
    if (!target.Valid()) {
        if (error)
            *error = "cannot render off screen at " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    // Declared after the target and so destroyed before it: the backend's textures belong to the
    // target's renderer.
    SdlBackend backend(target.Renderer(), target.Surface());
    FrameBuilder builder;
    DrawList list;
    DrawRect view = LetterboxViewport(width, height);
    builder.Build(world, view.width, view.height, list);
    SDL_Rect viewport{static_cast<int>(view.x), static_cast<int>(view.y), static_cast<int>(view.width),
                      static_cast<int>(view.height)};
    backend.Draw(list, &viewport);
    return target.SavePng(path, error);
}

}  // namespace rf
