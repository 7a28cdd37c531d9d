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

    // Through a renderer that can draw into textures (a GPU one), the scene's clear and board
    // layer (the backdrop, tiles, blocks: what is marked still) are kept as a texture of the
    // viewport's size, copied in one call while they stay the same; around the moving
    // triangles the scene is painted again in full, so the picture is the one painting it all
    // would give. On by default; off paints every triangle every frame.
    void SetKeepBoard(bool on) { m_keepBoard = on; }
    // For a target that keeps its pixels from one present to the next (a canvas that
    // preserves its drawing buffer), where it still shows `previous` as this backend drew it
    // into the same viewport: brings it to `list` by painting only around the moving
    // triangles of both, when both are a clear and a scene with the kept board followed by
    // the same commands. The pixels are those Draw(list) gives. False, with nothing drawn,
    // when the lists do not allow it.
    bool DrawChanges(const DrawList& previous, const DrawList& list, const SDL_Rect& viewport);
    // What the last drawn scene cost through the renderer.
    struct SceneStats {
        bool boardFromTexture = false;  // the board came from the kept texture
        bool boardPainted = false;      // the kept texture was painted anew
        bool changesOnly = false;       // DrawChanges painted only what moved
        bool texturesMoved = false;     // painted whole: a software renderer cannot clip moving textures exactly
        int repaintedRects = 0;         // rectangles painted again around moving triangles
        int wholeRects = 0;             // of them, those painted from the clear up (something shows through)
        double repaintedShare = 0;      // of the viewport's area
        size_t trianglesPainted = 0;    // sent to the renderer, the kept texture's not counted
    };
    const SceneStats& LastSceneStats() const { return m_sceneStats; }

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
    // The scene through the renderer (no surface to paint directly).
    void DrawSceneThroughRenderer(const SceneCommand& scene, const ClearCommand* clear);
    // Paints the board's and the moving triangles merged in their order, each layer's only where
    // its pick says so (null: all of them), one renderer call per run of one texture.
    // mirrorHeight > 0: y turned to mirrorHeight - y (painting a mirrored kept texture).
    void PaintMerged(const SceneLayer& board, const std::vector<uint32_t>* boardPick,
                     const SceneLayer& moving, const std::vector<uint32_t>* movingPick, float mirrorHeight = 0);
    // Copies the kept board's pixels of rect (viewport pixels) to the same place.
    void CopyKept(const SDL_Rect& rect);
    // Makes the kept board texture show this scene's board; false when it cannot be had.
    bool PaintBoardTexture(const SceneCommand& scene, const ClearCommand& clear);
    void SetClip(const SDL_Rect* clip);
    // Marks the squares the moving layer's triangles reach (keeping their bounds and whether
    // each is opaque when keepBounds), then joins the marked squares into m_rects: the share
    // of the viewport they cover.
    void MarkMovingTiles(const SceneLayer& moving, bool keepBounds);
    void MarkTiles(const SDL_Rect& r);
    double TilesToRects();
    // Paints the scene again inside rect over the kept board's pixels (m_movingBounds are the
    // moving layer's).
    void RepaintRect(const SceneLayer& board, const SceneLayer& moving, const ClearCommand& clear,
                     const SDL_Rect& rect);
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

    // The board as last painted into a texture through the renderer, with each board
    // triangle's bounds (viewport pixels) for finding those under a moving triangle.
    struct BoardTexture {
        std::shared_ptr<const SceneLayer> board;
        uint64_t revision = 0;
        Color background;
        int width = 0, height = 0;
        SDL_Texture* texture = nullptr;  // null until painted (or when the renderer cannot)
        bool painted = false;
        bool mirrored = false;  // stored upside down (see PaintBoardTexture)
        std::vector<DrawRect> bounds;
        std::vector<uint8_t> opaque;  // one colour, no texture, nothing shows through
    };
    BoardTexture m_boardTexture;
    bool m_keepBoard = true;
    // The board the previous frame drew: a board that changes every frame (a camera that moves)
    // is painted straight, and kept once it has stayed the same for a frame.
    std::shared_ptr<const SceneLayer> m_lastBoard;
    uint64_t m_lastBoardRevision = 0;
    SceneStats m_sceneStats;
    // Scratch for the repainting: tiles under moving triangles, the rectangles made of them,
    // the moving triangles' bounds and the triangles each rectangle picks.
    std::vector<uint8_t> m_tiles;
    std::vector<SDL_Rect> m_rects;
    std::vector<uint8_t> m_rectMarks;  // 2: under something see-through
    std::vector<DrawRect> m_movingBounds;
    std::vector<uint8_t> m_movingOpaque;
    std::vector<uint8_t> m_cells;  // inside one rectangle: squares something painted again may cover
    std::vector<uint32_t> m_boardPick, m_movingPick;
    // The commands after the scene that DrawChanges paints again, with the pixels they may
    // touch and the clip they are drawn under (viewport pixels).
    struct Overlay {
        size_t command;
        SDL_Rect bounds;
        bool clipped;
        SDL_Rect clip;
    };
    std::vector<Overlay> m_overlays;
};

}  // namespace rf
