#pragma once
// Draws a DrawList with an SDL_Renderer: triangles through SDL_RenderGeometry,
// text through SDL_ttf. Text is rendered once per distinct run and kept as a
// texture while it is in use; fonts are opened once per pixel size. Drawing
// into a surface (in memory, or a window's with the software renderer), one-colour
// triangles, fills, rounded rectangles and text are painted into it as pixel rows.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/draw_list.h"
#include "render/sdl/span_painter.h"

namespace rf {

// Pixels of a texture handed to the backend: rows top to bottom, RGBA bytes.
struct TextureImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

class SdlBackend {
public:
    struct Options {
        std::string fontPath;      // empty: the game's font in assets/fonts
        std::string boldFontPath;  // empty: the bold face beside it
    };
    explicit SdlBackend(SDL_Renderer* renderer);
    SdlBackend(SDL_Renderer* renderer, Options options);
    // For a software renderer drawing into `surface` (an off-screen target): the
    // backend may then write flat triangles into the surface itself, much faster.
    SdlBackend(SDL_Renderer* renderer, SDL_Surface* surface, Options options = {});
    // The surface the software renderer draws into (null: paint through the renderer only).
    void SetSurface(SDL_Surface* surface) { m_surface = surface; }
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Draws the list into the renderer's target, inside viewport (the whole target when null).
    void Draw(const DrawList& list, const SDL_Rect* viewport = nullptr);

    // Textures named by draw commands. Unknown names are asked of the loader once
    // (by default: sprites/<name>.bmp under the assets); when it has nothing, the
    // geometry is drawn in its colours alone.
    void RegisterTexture(const std::string& name, const TextureImage& image);
    using TextureLoader = std::function<bool(const std::string& name, TextureImage& out)>;
    void SetTextureLoader(TextureLoader loader) { m_loader = std::move(loader); }

    // False when no font could be opened (text is then skipped, once reported).
    bool HasFont() const;
    // Size in pixels of a single line of text, as it would be drawn.
    bool MeasureText(const std::string& text, float fontSize, bool bold, int& width, int& height);
    size_t CachedTextCount() const { return m_texts.size(); }

private:
    struct TextEntry {
        std::vector<uint8_t> coverage;   // width × height: the glyphs' alpha
        SDL_Texture* texture = nullptr;  // made from it when first drawn through the renderer
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    TTF_Font* Font(float fontSize, bool bold);
    SDL_Texture* Texture(const std::string& name);
    TextEntry* Text(const TextCommand& text);
    float FitFontSize(const TextCommand& text, int wrapWidth, int align);
    void DrawTriangles(const TrianglesCommand& cmd);
    void DrawClear(const ClearCommand& cmd);
    // The scene; `clear` is the fill just before it, when there is one.
    void DrawScene(const SceneCommand& scene, const ClearCommand* clear);
    // Painting into the surface: null when the surface is missing or the clip hides everything.
    // Flushes what the renderer has queued first, so the order holds.
    std::optional<SpanPainter> Direct();
    void FillDirect(const SpanPainter& painter, Vec2 a, Vec2 b, Vec2 c, SDL_Color color);
    void FillRect(const DrawRect& r, SDL_Color c);
    void DrawQuad(const QuadCommand& cmd);
    void DrawRoundRect(const RoundRectCommand& cmd);
    void DrawText(const TextCommand& cmd);
    void EvictUnusedText();

    SDL_Renderer* m_renderer;
    SDL_Surface* m_surface;  // the surface the renderer draws into, when painting it directly
    Options m_options;
    bool m_ttfStarted = false;
    bool m_fontReported = false;
    std::map<std::pair<int, bool>, TTF_Font*> m_fonts;
    std::unordered_map<std::string, SDL_Texture*> m_textures;  // null: known to be missing
    TextureLoader m_loader;
    std::unordered_map<std::string, TextEntry> m_texts;
    std::unordered_map<std::string, float> m_fitSizes;
    uint64_t m_frame = 0;
    SDL_Rect m_viewport{};
    std::vector<SDL_Vertex> m_scratch;
    SDL_Rect m_clip{};  // relative to the viewport
    bool m_clipOn = false;
    bool m_queued = false;  // the renderer may hold drawing not yet in the surface

    // The board as last painted into the surface: its pixels over the clear colour, and for
    // each pixel which board triangle shows there (1-based, 0 none), so that moving triangles
    // are painted only where they are in front of it.
    struct BoardPixels {
        std::shared_ptr<const SceneLayer> board;
        uint64_t revision = 0;
        SDL_Rect area{};
        Uint32 format = 0;
        Color background;
        std::vector<uint32_t> pixels, ranks;
        // The highest rank in each square of kChunk × kChunk pixels (chunksPerRow a row): a
        // moving triangle over squares all below its rank is filled without looking at the ranks.
        static constexpr int kChunk = 16;
        int chunksPerRow = 0;
        std::vector<uint32_t> blockMax;

        // Whether no board triangle sorting after `rank` shows anywhere under the bounds of the
        // triangle (its vertices offset by ox, oy into surface pixels).
        bool ClearUnder(const DrawVertex* v, float ox, float oy, uint32_t rank) const;
    };
    BoardPixels m_boardPixels;
};

}  // namespace rf
