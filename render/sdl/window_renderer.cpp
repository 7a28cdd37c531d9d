/*
 * Shows the game in an SDL window, choosing between SDL's accelerated and software renderers once,
 * at construction. RenderFrame builds a draw list for the letterboxed viewport, compares it with
 * the one last presented, and then skips the frame, paints only the changes, or clears and draws
 * it all. After a present the two lists are swapped, so the next call compares against what is on
 * screen. WindowToScreen runs the same viewport backwards, from mouse positions to device screen
 * pixels.
 */
#include "render/sdl/window_renderer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/device.h"
#include "engine/log.h"
#include "render/sdl/sdl_backend.h"

namespace rf {

namespace {

// A frame equal to the one on show is still presented this often (ms), for compositors
// that lost the window's contents.
constexpr uint64_t kRepresentMs = 1000;

std::string Lower(std::string s) {
    // The parameter is unsigned because std::tolower is undefined for negative values other than
    // EOF, which a plain char outside ASCII can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// GL_RENDERER as the driver of the renderer's current GL context names itself; empty when
// the renderer is not GL.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // A prefix test, since SDL has several GL drivers: opengl, opengles and opengles2.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || Lower(info.name).rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    // glGetString returns null on an error, and a std::string must not be built from a null
    // pointer.
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

RendererKind ChooseRenderer(const DisplayFacts& facts) {
    // An explicit request wins over what was detected; any other text falls through to detection.
    if (facts.request == "software") return RendererKind::Software;
    if (facts.request == "accelerated") return RendererKind::Accelerated;
    if (facts.softwareGlForced || !facts.gpuDevice) return RendererKind::Software;
    return RendererKind::Accelerated;
}

DisplayFacts CurrentDisplayFacts() {
    DisplayFacts f;
    if (const char* r = std::getenv("RAILFILL_RENDERER")) f.request = Lower(r);
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    f.softwareGlForced = forced && *forced && std::string(forced) != "0";
#ifdef __linux__
    // With an error code, a missing directory gives an empty range instead of an exception, and
    // gpuDevice stays false.
    std::error_code ec;
    f.gpuDevice = false;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        f.gpuDevice = f.gpuDevice || name.rfind("render", 0) == 0 || name.rfind("card", 0) == 0;
    }
#endif
    return f;
}

bool IsSoftwareGl(const std::string& glRenderer) {
    const std::string n = Lower(glRenderer);
    // Matched anywhere in the lower-cased name. The space in "swr " keeps it from matching longer
    // words that merely begin with those letters.
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software", "swr ", "lavapipe"})
        if (n.find(soft) != std::string::npos) return true;
    return false;
}

WindowRenderer::WindowRenderer(SDL_Window* window, const DisplayFacts& facts) : m_window(window) {
    if (!window) return;
    if (ChooseRenderer(facts) == RendererKind::Accelerated) {
        m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        const std::string gl = m_renderer ? GlRendererName(m_renderer) : "";
        if (m_renderer && IsSoftwareGl(gl) && facts.request != "accelerated") {
            Log::Info("render: the GL driver is a software one (" + gl + "); using SDL's software renderer");
            SDL_DestroyRenderer(m_renderer);
            m_renderer = nullptr;
        }
    }
    // Null here means that software was chosen, that the accelerated renderer could not be made,
    // or that it was dropped just above.
    if (m_renderer) {
        m_accelerated = true;
    } else {
        // The window's pixels go out through the display's own framebuffer (MIT-SHM on X11):
        // left to itself SDL would open a GL context first to see whether GL is faster.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_renderer) {
        Log::Error(std::string("render: cannot make a renderer for the window: ") + SDL_GetError());
        // m_backend stays null on this path, so Backend() may be called only when Valid() is true.
        return;
    }
    m_backend = std::make_unique<SdlBackend>(m_renderer);
}

WindowRenderer::~WindowRenderer() {
    // The backend was built on m_renderer, so it goes first; left to member destruction it would
    // outlive the renderer.
    m_backend.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
}

SDL_Rect WindowRenderer::Viewport() const {
    int w = 0, h = 0;
    if (m_renderer) SDL_GetRendererOutputSize(m_renderer, &w, &h);
    DrawRect v = LetterboxViewport(w, h);
    // The casts drop fractions, so views are whole pixels and RenderFrame can compare them
    // exactly.
    return {static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.width),
            static_cast<int>(v.height)};
}

bool WindowRenderer::RenderFrame(const World& world) {
    if (!m_renderer) return false;
    SDL_Rect view = Viewport();
    if (view.w > 0 && view.h > 0)
        m_builder.Build(world, static_cast<float>(view.w), static_cast<float>(view.h), m_list);
    else
        m_list.Reset();
    const uint64_t now = SDL_GetTicks64();
    const bool sameView = view.x == m_shownView.x && view.y == m_shownView.y && view.w == m_shownView.w &&
                          view.h == m_shownView.h;
    // An equal frame 999 ms after the last present is skipped, and one at 1000 ms is presented.
    // With m_stillRepresent off, an equal frame in the same view is never presented again.
    if (m_anyShown && sameView && m_list == m_shown && (!m_stillRepresent || now - m_shownAt < kRepresentMs))
        return false;

    // The software renderer draws into the window's surface, where the backend paints itself.
    m_backend->SetSurface(m_accelerated ? nullptr : SDL_GetWindowSurface(m_window));
    // Painting over the old picture needs an unchanged view, because the bars are not repainted
    // here. If DrawChanges returns false, the full redraw below takes over. On success m_shownView
    // already equals view.
    if (m_pixelsKept && m_anyShown && sameView && view.w > 0 && view.h > 0 &&
        m_backend->DrawChanges(m_shown, m_list, view)) {
        SDL_RenderPresent(m_renderer);
        std::swap(m_list, m_shown);
        m_shownAt = now;
        return true;
    }
    SDL_RenderSetViewport(m_renderer, nullptr);
    // Clearing the whole window to black is what makes the bars around the game.
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    if (view.w > 0 && view.h > 0) m_backend->Draw(m_list, &view);
    SDL_RenderPresent(m_renderer);
    std::swap(m_list, m_shown);
    m_shownView = view;
    m_shownAt = now;
    m_anyShown = true;
    return true;
}

namespace {
Vec2 WindowToScreenImpl(SDL_Window* window, const SDL_Rect& view, int outputW, float x, float y) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    // Mouse positions are in window points; a high-density display has more pixels per point.
    float density = ww > 0 ? static_cast<float>(outputW) / static_cast<float>(ww) : 1.f;
    // With 800 points across 1600 pixels the density is 2, so x = 400 is pixel 800; a view
    // starting at 100 makes that 700 inside the view. The density comes from the widths and serves
    // both axes.
    float px = x * density - static_cast<float>(view.x);
    float py = y * density - static_cast<float>(view.y);
    float sx = view.w > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(view.w) : 1.f;
    float sy = view.h > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(view.h) : 1.f;
    // Subtracting from the height turns the y axis over: the view's top edge gives the full height
    // and its bottom edge 0. Nothing is clamped, so a pointer over the bars lands outside the
    // screen's range.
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
