#pragma once
// The game's picture in a desktop window: each frame the game is drawn at the
// device screen's shape, as large as the window allows, centred between black
// bars. The window may be resized at any time.
#include <SDL.h>

#include <memory>

#include "engine/math.h"
#include "render/draw_list.h"
#include "render/frame.h"

namespace rf {

class SdlBackend;
class World;

class WindowRenderer {
public:
    // Makes a renderer for the window: accelerated with vsync when there is one, else software.
    explicit WindowRenderer(SDL_Window* window);
    ~WindowRenderer();
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    bool Valid() const { return m_renderer != nullptr; }
    // Draws the world's current frame and shows it.
    void RenderFrame(const World& world);

    // Where the game sits in the window's drawable pixels (as of the last frame, or now).
    SDL_Rect Viewport() const;
    // A window position (SDL mouse coordinates: top left, y down) as device screen
    // pixels (lower left, y up), the way the UI's event system takes pointers.
    Vec2 WindowToScreen(float x, float y) const;

    SDL_Renderer* Renderer() const { return m_renderer; }
    SdlBackend& Backend() { return *m_backend; }
    const DrawList& LastFrame() const { return m_list; }

private:
    SDL_Window* m_window;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlBackend> m_backend;
    FrameBuilder m_builder;
    DrawList m_list;
};

}  // namespace rf
