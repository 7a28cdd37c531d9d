#include "render/sdl/window_renderer.h"

#include "engine/device.h"
#include "engine/log.h"
#include "render/sdl/sdl_backend.h"

namespace rf {

WindowRenderer::WindowRenderer(SDL_Window* window) : m_window(window) {
    if (!window) return;
    m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_renderer) m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_renderer) {
        Log::Error(std::string("render: cannot make a renderer for the window: ") + SDL_GetError());
        return;
    }
    m_backend = std::make_unique<SdlBackend>(m_renderer);
}

WindowRenderer::~WindowRenderer() {
    m_backend.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
}

SDL_Rect WindowRenderer::Viewport() const {
    int w = 0, h = 0;
    if (m_renderer) SDL_GetRendererOutputSize(m_renderer, &w, &h);
    DrawRect v = LetterboxViewport(w, h);
    return {static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.width),
            static_cast<int>(v.height)};
}

void WindowRenderer::RenderFrame(const World& world) {
    if (!m_renderer) return;
    SDL_Rect view = Viewport();
    SDL_RenderSetViewport(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    if (view.w > 0 && view.h > 0) {
        m_builder.Build(world, static_cast<float>(view.w), static_cast<float>(view.h), m_list);
        m_backend->Draw(m_list, &view);
    }
    SDL_RenderPresent(m_renderer);
}

namespace {
Vec2 WindowToScreenImpl(SDL_Window* window, const SDL_Rect& view, int outputW, float x, float y) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    // Mouse positions are in window points; a high-density display has more pixels per point.
    float density = ww > 0 ? static_cast<float>(outputW) / static_cast<float>(ww) : 1.f;
    float px = x * density - static_cast<float>(view.x);
    float py = y * density - static_cast<float>(view.y);
    float sx = view.w > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(view.w) : 1.f;
    float sy = view.h > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(view.h) : 1.f;
    return {px * sx, static_cast<float>(Screen::height()) - py * sy};
}

}  // namespace

Vec2 WindowRenderer::WindowToScreen(float x, float y) const {
    if (!m_renderer) return {x, y};
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
    return WindowToScreenImpl(m_window, Viewport(), ow, x, y);
}

}  // namespace rf
