#pragma once
// Rendering with no display: an SDL software renderer drawing into a surface
// in memory, read back as pixels or written as a PNG file.
#include <SDL.h>

#include <cstdint>
#include <string>

namespace rf {

class World;

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // False when SDL could not make the surface or the renderer (the reason is logged).
    bool Valid() const { return m_renderer != nullptr; }
    SDL_Renderer* Renderer() const { return m_renderer; }
    SDL_Surface* Surface() const { return m_surface; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Pixel PixelAt(int x, int y) const;
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

private:
    int m_width, m_height;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
};

// Renders the world's current frame (scene and UI) at width × height pixels
// and writes it to a PNG file. Needs no window and no display.
bool RenderFrameToPng(World& world, int width, int height, const std::string& path,
                      std::string* error = nullptr);

}  // namespace rf
