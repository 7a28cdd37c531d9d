#pragma once
// The game's picture in a desktop window: each frame the game is drawn at the
// device screen's shape, as large as the window allows, centred between black
// bars. The window may be resized at any time.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math.h"
#include "render/draw_list.h"
#include "render/frame.h"

namespace rf {

class SdlBackend;
class World;

// What decides between SDL's software renderer and the accelerated one.
struct DisplayFacts {
    std::string request;            // RAILFILL_RENDERER: "software", "accelerated" or empty
    bool softwareGlForced = false;  // LIBGL_ALWAYS_SOFTWARE is set
    bool gpuDevice = true;          // a GPU device node exists (Linux: /dev/dri), or the system cannot tell
};
enum class RendererKind { Software, Accelerated };
// A display without a GPU (a virtual framebuffer, a remote X server) would run GL in software,
// far slower and heavier than SDL's own software renderer.
RendererKind ChooseRenderer(const DisplayFacts& facts);
DisplayFacts CurrentDisplayFacts();
// Whether a GL driver's renderer name (GL_RENDERER) is a software rasteriser.
bool IsSoftwareGl(const std::string& glRenderer);

class WindowRenderer {
public:
    // Makes a renderer for the window as ChooseRenderer says (an accelerated one that turns out
    // to run GL in software is replaced by the software renderer).
    explicit WindowRenderer(SDL_Window* window, const DisplayFacts& facts = CurrentDisplayFacts());
    ~WindowRenderer();
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    bool Valid() const { return m_renderer != nullptr; }
    bool Accelerated() const { return m_accelerated; }
    // Draws the world's current frame and shows it. A frame equal to the one on show is not
    // drawn again, unless a second has passed since the last present: true when it presented.
    bool RenderFrame(const World& world);
    // Whether a frame equal to the one on show is presented again each second (on by default,
    // for compositors that lose a window's contents; a browser's canvas keeps its own).
    void SetStillRepresent(bool on) { m_stillRepresent = on; }
    // Whether the window keeps its pixels from one present to the next (a canvas that
    // preserves its drawing buffer): a frame is then drawn over the one on show, painting
    // only where it differs when the backend can tell (SdlBackend::DrawChanges).
    void SetPixelsKept(bool on) { m_pixelsKept = on; }

    // Where the game sits in the window's drawable pixels (as of the last frame, or now).
    SDL_Rect Viewport() const;
    // A window position (SDL mouse coordinates: top left, y down) as device screen
    // pixels (lower left, y up), the way the UI's event system takes pointers.
    Vec2 WindowToScreen(float x, float y) const;

    SDL_Renderer* Renderer() const { return m_renderer; }
    SdlBackend& Backend() { return *m_backend; }
    const DrawList& LastFrame() const { return m_shown; }

private:
    SDL_Window* m_window;
    SDL_Renderer* m_renderer = nullptr;
    bool m_accelerated = false;
    std::unique_ptr<SdlBackend> m_backend;
    FrameBuilder m_builder;
    DrawList m_list, m_shown;
    SDL_Rect m_shownView{};
    uint64_t m_shownAt = 0;  // SDL ticks of the last present
    bool m_anyShown = false;
    bool m_stillRepresent = true;
    bool m_pixelsKept = false;
};

}  // namespace rf
