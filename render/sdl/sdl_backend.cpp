#include "render/sdl/sdl_backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "content/look/sprites.h"
#include "engine/log.h"
#include "engine/resources/resources.h"
#include "render/sdl/triangle_rows.h"

namespace rf {

namespace {

// Rounds half up, as lround does for these non-negative values, without the library call.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}
SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// The first pixel whose centre lies at or after v, for edges of rectangles; far-off values are
// cut to a range every target fits in.
// The pixels a clip rectangle lets through: every pixel it touches, at least one.
SDL_Rect ClipPixels(const DrawRect& rect) {
    const int x0 = static_cast<int>(std::floor(rect.x)), y0 = static_cast<int>(std::floor(rect.y));
    const int x1 = static_cast<int>(std::ceil(rect.Right())), y1 = static_cast<int>(std::ceil(rect.Bottom()));
    return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

// The first pixel whose centre lies at or after v, for edges of rectangles; far-off values are
// cut to a range every target fits in.
int FirstPixel(float v) {
    // Pixel 10 has its centre at 10.5, so v = 10.5 gives 10 and v = 10.6 gives 11. Using this for
    // both the first pixel and the one past the last makes rectangles that share an edge meet with
    // no gap and no pixel painted twice.
    return CeilToInt(std::clamp(v - 0.5f, -1.f, 65536.f));
}

// Text textures not drawn for this many frames are released.
constexpr uint64_t kTextKeepFrames = 120;

std::string DefaultFont(bool bold) {
    const char* name = bold ? "fonts/DejaVuSans-Bold" : "fonts/DejaVuSans";
    if (auto file = Resources::FindFile(name, {".ttf"})) return *file;
    // With no file found this still returns a path, so that the failed open in Font can name it in
    // the log.
    return Resources::Root() + "/" + name + ".ttf";
}

// Sprites are BMP files under the assets' sprites/ folder (SDL reads BMP by itself);
// a name with no file is painted by the game's own pictures, when it knows it.
bool LoadSpriteFile(const std::string& name, TextureImage& out) {
    // The painted picture stands in for a missing file, not for a broken one: a BMP that is there
    // but cannot be read gives false.
    auto file = Resources::FindFile("sprites/" + name, {".bmp"});
    if (!file) {
        SpriteImage painted;
        if (!look::PaintSprite(name, painted)) return false;
        out.width = painted.width;
        out.height = painted.height;
        out.rgba = std::move(painted.rgba);
        return true;
    }
    SDL_Surface* loaded = SDL_LoadBMP(file->c_str());
    if (!loaded) {
        Log::Warning("render: cannot read sprite " + *file + ": " + SDL_GetError());
        return false;
    }
    // Converted to bytes in the order R, G, B, A, the format RegisterTexture uploads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row because the surface's pitch may exceed width × 4, while TextureImage is
    // tightly packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

SdlBackend::SdlBackend(SDL_Renderer* renderer) : SdlBackend(renderer, nullptr, Options{}) {}

SdlBackend::SdlBackend(SDL_Renderer* renderer, Options options)
    : SdlBackend(renderer, nullptr, std::move(options)) {}

// The surface, when given, must be the one the renderer draws into, since both paint the same
// picture by turns. With a null surface everything goes through the renderer.
SdlBackend::SdlBackend(SDL_Renderer* renderer, SDL_Surface* surface, Options options)
    : m_renderer(renderer), m_surface(surface), m_options(std::move(options)), m_loader(LoadSpriteFile) {
    if (m_options.fontPath.empty()) m_options.fontPath = DefaultFont(false);
    if (m_options.boldFontPath.empty()) m_options.boldFontPath = DefaultFont(true);
    // SDL_ttf counts its initialisations, so every backend may start and stop it.
    m_ttfStarted = TTF_Init() == 0;
    if (!m_ttfStarted) Log::Error(std::string("render: cannot start SDL_ttf: ") + TTF_GetError());
}

SdlBackend::~SdlBackend() {
    if (m_boardTexture.texture) SDL_DestroyTexture(m_boardTexture.texture);
    for (auto& [key, t] : m_texts)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [name, t] : m_textures)
        if (t) SDL_DestroyTexture(t);
    for (auto& [key, f] : m_fonts)
        if (f) TTF_CloseFont(f);
    if (m_ttfStarted) TTF_Quit();
}

TTF_Font* SdlBackend::Font(float fontSize, bool bold) {
    if (!m_ttfStarted) return nullptr;
    // Sizes are whole pixels, so 14.4 and 13.6 share the font opened at 14.
    int px = std::clamp(static_cast<int>(std::lround(fontSize)), 1, 512);
    auto key = std::make_pair(px, bold);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    const std::string& path = bold ? m_options.boldFontPath : m_options.fontPath;
    TTF_Font* font = TTF_OpenFont(path.c_str(), px);
    if (!font && bold) font = TTF_OpenFont(m_options.fontPath.c_str(), px);  // any face beats none
    // Logged once per backend; with a missing file each new size would otherwise report again.
    if (!font && !m_fontReported) {
        m_fontReported = true;
        Log::Error("render: cannot open font " + path + ": " + TTF_GetError());
    }
    // A failure is stored as null too, so the file is not tried again each time text of that size
    // is drawn.
    m_fonts[key] = font;
    return font;
}

bool SdlBackend::HasFont() const {
    // The cast is needed because Font fills its cache; asking may therefore open the font, or log
    // that it cannot be opened.
    return const_cast<SdlBackend*>(this)->Font(14, false) != nullptr;
}

// Measures the text as one unwrapped line. On false there was no font or SDL_ttf failed, and width
// and height should not be used.
bool SdlBackend::MeasureText(const std::string& text, float fontSize, bool bold, int& width, int& height) {
    TTF_Font* font = Font(fontSize, bold);
    return font && TTF_SizeUTF8(font, text.c_str(), &width, &height) == 0;
}

// Replaces a texture of the same name, destroying the old one, so an SDL_Texture pointer got
// earlier from Texture must not be kept across this call. An image with no area or with fewer than
// width × height × 4 bytes stores null, and the name is then drawn in plain colour.
void SdlBackend::RegisterTexture(const std::string& name, const TextureImage& image) {
    auto it = m_textures.find(name);
    if (it != m_textures.end() && it->second) SDL_DestroyTexture(it->second);
    SDL_Texture* t = nullptr;
    if (image.width > 0 && image.height > 0 &&
        image.rgba.size() >= static_cast<size_t>(image.width) * image.height * 4) {
        t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width,
                              image.height);
        if (t) {
            SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        }
    }
    m_textures[name] = t;
}

// The loader is asked once per name: a miss is remembered as null, and RegisterTexture called
// later for the name overrides it. Null tells the caller to draw in the command's colour.
SDL_Texture* SdlBackend::Texture(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = m_textures.find(name);
    if (it != m_textures.end()) return it->second;
    TextureImage image;
    if (m_loader && m_loader(name, image)) {
        RegisterTexture(name, image);
    } else {
        m_textures[name] = nullptr;
        Log::Debug("render: no texture \"" + name + "\"; drawn in its colour");
    }
    return m_textures[name];
}

namespace {
// The alignment is a setting of the font, and the font is shared through the cache, so it is set
// again before each rendering. A wrap width of 0 breaks lines at newlines only.
SDL_Surface* RenderWhite(TTF_Font* font, const std::string& text, int wrapWidth, int align) {
    TTF_SetFontWrappedAlign(font, align);
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                          static_cast<Uint32>(wrapWidth));
}
}  // namespace

// Finds the size by bisection, rendering the text at each size tried, which is why the result is
// cached. This counts on a larger size needing no less room. With limits 10 to 20 and 16 the
// largest that fits, it tries 15 (fits), 18 (too large), 16 (fits) and 17 (too large), and returns
// 16.
float SdlBackend::FitFontSize(const TextCommand& cmd, int wrapWidth, int align) {
    int lo = std::max(1, static_cast<int>(std::lround(cmd.bestFitMin)));
    int hi = std::max(lo, static_cast<int>(std::lround(cmd.bestFitMax)));
    std::string key = std::to_string(lo) + "-" + std::to_string(hi) + (cmd.bold ? "b" : "r") +
                      std::to_string(wrapWidth) + "x" + std::to_string(static_cast<int>(cmd.box.height)) +
                      "|" + cmd.text;
    auto it = m_fitSizes.find(key);
    if (it != m_fitSizes.end()) return it->second;
    auto fits = [&](int px) {
        TTF_Font* font = Font(static_cast<float>(px), cmd.bold);
        if (!font) return false;
        SDL_Surface* s = RenderWhite(font, cmd.text, wrapWidth, align);
        if (!s) return false;
        // The half pixel of slack lets a box whose size is a fraction hold text that rounds up
        // into it.
        bool ok = s->h <= cmd.box.height + 0.5f && (wrapWidth == 0 || s->w <= wrapWidth);
        if (!cmd.wrap) ok = ok && s->w <= cmd.box.width + 0.5f;
        SDL_FreeSurface(s);
        return ok;
    };
    // The largest size that fits; the smallest allowed when none does.
    int best = lo;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // The whole cache is dropped once it has passed 4096 entries; sizes still in use are then
    // simply worked out again.
    if (m_fitSizes.size() > 4096) m_fitSizes.clear();
    return m_fitSizes[key] = static_cast<float>(best);
}

// Returns the cached rendering of a text, making it on first use, or null when the text is empty,
// no font opens or the rendering fails. The entry belongs to m_texts and EvictUnusedText may erase
// it at the end of a frame, so the pointer is for immediate use.
SdlBackend::TextEntry* SdlBackend::Text(const TextCommand& cmd) {
    if (cmd.text.empty()) return nullptr;
    int wrapWidth = cmd.wrap ? std::max(1, static_cast<int>(std::floor(cmd.box.width))) : 0;
    int align = cmd.horizontal == HorizontalAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                : cmd.horizontal == HorizontalAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_LEFT;
    float size = cmd.bestFitMax > 0 ? FitFontSize(cmd, wrapWidth, align) : cmd.fontSize;
    TTF_Font* font = Font(size, cmd.bold);
    if (!font) return nullptr;
    // Holds what changes the glyph image: size, weight, wrap width, alignment and text. "Hi" at 24
    // pixels, regular, wrapped at 300 and left aligned becomes 24r300a0|Hi. Colour and vertical
    // placement are left out because DrawText applies them, so one entry serves the same text in
    // several colours.
    std::string key = std::to_string(static_cast<int>(std::lround(size))) + (cmd.bold ? "b" : "r") +
                      std::to_string(wrapWidth) + "a" + std::to_string(align) + "|" + cmd.text;
    auto it = m_texts.find(key);
    if (it != m_texts.end()) {
        // Marks the entry as used in this frame, which keeps EvictUnusedText from releasing it.
        it->second.lastUsed = m_frame;
        return &it->second;
    }
    // Drawn white once; the colour is applied as a modulation when drawn.
    SDL_Surface* s = RenderWhite(font, cmd.text, wrapWidth, align);
    if (!s) return nullptr;
    TextEntry e;
    e.width = s->w;
    e.height = s->h;
    e.lastUsed = m_frame;
    // The glyphs' coverage is their alpha; the colour comes when drawn.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return nullptr;
    // ARGB8888 is a packed 32-bit value with alpha in the top byte on any machine, so a shift by
    // 24 yields the coverage. It is stored without padding: one byte a pixel, width bytes a row.
    e.coverage.resize(static_cast<size_t>(e.width) * e.height);
    for (int y = 0; y < e.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<size_t>(y) * argb->pitch);
        for (int x = 0; x < e.width; ++x) e.coverage[static_cast<size_t>(y) * e.width + x] = row[x] >> 24;
    }
    SDL_FreeSurface(argb);
    return &(m_texts[key] = std::move(e));
}

void SdlBackend::EvictUnusedText() {
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        // With 120 frames to keep, a text last drawn in frame 10 survives frame 130 and goes in
        // frame 131. lastUsed is taken from m_frame, which only grows, so the unsigned difference
        // cannot wrap.
        if (m_frame - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlBackend::Draw(const DrawList& list, const SDL_Rect* viewport) {
    ++m_frame;
    if (viewport) {
        m_viewport = *viewport;
    } else {
        m_viewport = {0, 0, 0, 0};
        SDL_GetRendererOutputSize(m_renderer, &m_viewport.w, &m_viewport.h);
    }
    SDL_RenderSetViewport(m_renderer, &m_viewport);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipOn = false;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_queued = true;

    const auto& commands = list.Commands();
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& command = commands[i];
        // The scene paints over its clear: kept board pixels replace both.
        if (auto* clear = std::get_if<ClearCommand>(&command); clear && i + 1 < commands.size()) {
            if (auto* scene = std::get_if<SceneCommand>(&commands[i + 1])) {
                DrawScene(*scene, clear);
                ++i;
                continue;
            }
        }
        std::visit(
            [&](const auto& cmd) {
                using T = std::decay_t<decltype(cmd)>;
                if constexpr (std::is_same_v<T, ClearCommand>) {
                    DrawClear(cmd);
                } else if constexpr (std::is_same_v<T, TrianglesCommand>) {
                    DrawTriangles(cmd);
                } else if constexpr (std::is_same_v<T, SceneCommand>) {
                    DrawScene(cmd, nullptr);
                } else if constexpr (std::is_same_v<T, QuadCommand>) {
                    DrawQuad(cmd);
                } else if constexpr (std::is_same_v<T, RoundRectCommand>) {
                    DrawRoundRect(cmd);
                } else if constexpr (std::is_same_v<T, TextCommand>) {
                    DrawText(cmd);
                } else if constexpr (std::is_same_v<T, ClipCommand>) {
                    m_clipOn = cmd.enabled;
                    if (!cmd.enabled) {
                        SDL_RenderSetClipRect(m_renderer, nullptr);
                    } else {
                        // An empty clip must hide everything; SDL reads a zero-size rectangle as "no clip".
                        SDL_Rect r = ClipPixels(cmd.rect);
                        if (cmd.rect.Empty()) r = {-2, -2, 1, 1};
                        m_clip = r;
                        SDL_RenderSetClipRect(m_renderer, &r);
                        if (cmd.rect.Empty()) m_clip = {0, 0, 0, 0};
                    }
                }
            },
            command);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipOn = false;
    // SDL maps touch positions through the renderer's current viewport: left on
    // the letterbox, every finger would land offset by the bars.
    SDL_RenderSetViewport(m_renderer, nullptr);
    EvictUnusedText();
}

void SdlBackend::DrawClear(const ClearCommand& cmd) {
    SDL_Color c = ToSdl(cmd.color);
    if (auto painter = Direct()) {
        // A clear replaces what was there, so the colour is made opaque here; the renderer's path
        // below gets the same effect by switching blending off.
        c.a = 255;
        const SDL_Rect& a = painter->Area();
        const SpanPainter::Ink ink = painter->MakeInk(c);
        for (int y = a.y; y < a.y + a.h; ++y) painter->Fill(y, a.x, a.x + a.w, ink);
        return;
    }
    // A fill rather than SDL_RenderClear, which would ignore the viewport.
    m_queued = true;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    // Starts at 0, 0 because the renderer already offsets drawing by the viewport.
    SDL_Rect all{0, 0, m_viewport.w, m_viewport.h};
    SDL_RenderFillRect(m_renderer, &all);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

// Tells whether the board pixels near a triangle have ranks no higher than the given one, so that
// the caller may skip the test per pixel. It looks at whole chunks under the triangle's bounding
// box, so false can also mean that a higher rank lies close by; that costs time but changes no
// pixel. With rank 7, a chunk whose maximum is 7 passes and one with 8 does not. Coordinates
// become surface pixels by adding ox and oy.
bool SdlBackend::BoardPixels::ClearUnder(const DrawVertex* v, float ox, float oy, uint32_t rank) const {
    const float x0 = std::min({v[0].position.x, v[1].position.x, v[2].position.x}) + ox;
    const float x1 = std::max({v[0].position.x, v[1].position.x, v[2].position.x}) + ox;
    const float y0 = std::min({v[0].position.y, v[1].position.y, v[2].position.y}) + oy;
    const float y1 = std::max({v[0].position.y, v[1].position.y, v[2].position.y}) + oy;
    if (!(x1 >= x0) || !(y1 >= y0)) return false;  // not finite
    auto cell = [](float p, int origin, int size) {
        // A box reaching past the area is cut to the chunks at its edge, which keeps the index
        // inside blockMax.
        const float at = std::clamp(p - static_cast<float>(origin), 0.f, static_cast<float>(size - 1));
        return static_cast<int>(at) / kChunk;
    };
    const int c0 = cell(x0, area.x, area.w), c1 = cell(x1, area.x, area.w);
    const int r0 = cell(y0, area.y, area.h), r1 = cell(y1, area.y, area.h);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (blockMax[static_cast<size_t>(r) * chunksPerRow + c] > rank) return false;
    return true;
}

void SdlBackend::DrawScene(const SceneCommand& scene, const ClearCommand* clear) {
    m_sceneStats = {};
    std::optional<SpanPainter> painter = Direct();
    if (!painter && scene.board) {
        DrawSceneThroughRenderer(scene, clear);
        return;
    }
    if (!painter || !scene.board) {
        if (clear) DrawClear(*clear);
        for (const TrianglesCommand& run : scene.InPaintOrder()) DrawTriangles(run);
        return;
    }
    const SDL_Rect area = painter->Area();
    const size_t width = static_cast<size_t>(area.w);
    BoardPixels& kept = m_boardPixels;
    const SceneLayer& board = *scene.board;
    auto* pixels = static_cast<uint8_t*>(m_surface->pixels);
    auto surfaceRow = [&](int y) {
        return reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * m_surface->pitch);
    };
    // ranks[x] and saved[x] for surface column x of row y.
    auto rankRow = [&](int y) {
        return kept.ranks.data() + static_cast<size_t>(y - area.y) * width - area.x;
    };
    auto savedRow = [&](int y) {
        return kept.pixels.data() + static_cast<size_t>(y - area.y) * width - area.x;
    };
    // Calls fn(y, x0, x1) for the rows of a triangle's pixels inside the area, in surface pixels.
    auto rows = [&](const DrawVertex* v, auto&& fn) {
        const int ox = m_viewport.x, oy = m_viewport.y;
        ForEachTriangleRow(v[0].position, v[1].position, v[2].position, area.x - ox, area.y - oy,
                           area.x + area.w - ox, area.y + area.h - oy,
                           [&](int y, int x0, int x1) { fn(y + oy, x0 + ox, x1 + ox); });
    };
    auto flat = [](const DrawVertex* v, SDL_Color& c) {
        c = ToSdl(v[0].color);
        if (v[0].color == v[1].color && v[0].color == v[2].color) return true;  // as the scene makes them
        SDL_Color b = ToSdl(v[1].color), d = ToSdl(v[2].color);
        return c.r == b.r && c.g == b.g && c.b == b.b && c.a == b.a && c.r == d.r && c.g == d.g &&
               c.b == d.b && c.a == d.a;
    };
    // Triangles the renderer paints (textured ones), one texture at a time.
    struct Queued {
        const DrawVertex* v;
        uint32_t rank;
    };
    std::vector<Queued> queued;
    std::string queuedTexture;
    auto flushQueued = [&](bool restore) {
        if (queued.empty()) return;
        TrianglesCommand run{queuedTexture, {}};
        for (const Queued& q : queued) run.vertices.insert(run.vertices.end(), q.v, q.v + 3);
        DrawTriangles(run);
        SDL_RenderFlush(m_renderer);
        m_queued = false;
        // Where a board triangle in front was painted over, the board comes back.
        if (restore)
            for (const Queued& q : queued)
                rows(q.v, [&](int y, int x0, int x1) {
                    uint32_t* row = surfaceRow(y);
                    const uint32_t *ranks = rankRow(y), *saved = savedRow(y);
                    for (int x = x0; x < x1; ++x)
                        if (ranks[x] > q.rank) row[x] = saved[x];
                });
        queued.clear();
    };
    auto queue = [&](const SceneLayer& layer, size_t i, uint32_t rank, bool restore) {
        const std::string& texture = layer.textures[layer.triangles[i].texture];
        if (!queued.empty() && texture != queuedTexture) flushQueued(restore);
        queuedTexture = texture;
        queued.push_back({&layer.vertices[i * 3], rank});
    };

    const bool keep = clear && kept.board == scene.board && kept.revision == scene.boardRevision &&
                      SDL_RectEquals(&kept.area, &area) && kept.format == m_surface->format->format &&
                      kept.background == clear->color;
    if (keep) {
        for (int y = area.y; y < area.y + area.h; ++y)
            std::memcpy(surfaceRow(y) + area.x, savedRow(y) + area.x, width * 4);
    } else {
        if (clear) DrawClear(*clear);
        kept.ranks.assign(width * static_cast<size_t>(area.h), 0);
        for (size_t i = 0; i < board.triangles.size(); ++i) {
            const DrawVertex* v = &board.vertices[i * 3];
            SDL_Color c;
            if (board.triangles[i].texture == 0 && flat(v, c)) {
                flushQueued(false);
                const auto rank = static_cast<uint32_t>(i + 1);
                const SpanPainter::Ink ink = painter->MakeInk(c);
                rows(v,
                     [&](int y, int x0, int x1) { painter->Fill(y, x0, x1, ink, rankRow(y), rank, true); });
            } else {
                queue(board, i, 0, false);
            }
        }
        flushQueued(false);
        kept.pixels.resize(width * static_cast<size_t>(area.h));
        for (int y = area.y; y < area.y + area.h; ++y)
            std::memcpy(savedRow(y) + area.x, surfaceRow(y) + area.x, width * 4);
        const int chunk = BoardPixels::kChunk;
        kept.chunksPerRow = (area.w + chunk - 1) / chunk;
        kept.blockMax.assign(static_cast<size_t>(kept.chunksPerRow) * ((area.h + chunk - 1) / chunk), 0);
        for (int y = 0; y < area.h; ++y) {
            const uint32_t* ranks = kept.ranks.data() + static_cast<size_t>(y) * width;
            uint32_t* block = kept.blockMax.data() + static_cast<size_t>(y / chunk) * kept.chunksPerRow;
            for (int x = 0; x < area.w; ++x) block[x / chunk] = std::max(block[x / chunk], ranks[x]);
        }
        kept.board = clear ? scene.board : nullptr;
        kept.revision = scene.boardRevision;
        kept.area = area;
        kept.format = m_surface->format->format;
        kept.background = clear ? clear->color : Color{};
    }

    // Moving triangles show where no board triangle that sorts after them was painted.
    const SceneLayer& moving = scene.moving;
    size_t before = 0;  // board triangles sorting before the current moving one
    for (size_t i = 0; i < moving.triangles.size(); ++i) {
        while (before < board.triangles.size() && board.triangles[before] < moving.triangles[i]) ++before;
        const auto rank = static_cast<uint32_t>(before);
        const DrawVertex* v = &moving.vertices[i * 3];
        SDL_Color c;
        if (moving.triangles[i].texture != 0 || !flat(v, c)) {
            queue(moving, i, rank, true);
            continue;
        }
        flushQueued(true);
        const bool clearUnder =
            kept.ClearUnder(v, static_cast<float>(m_viewport.x), static_cast<float>(m_viewport.y), rank);
        const SpanPainter::Ink ink = painter->MakeInk(c);
        if (c.a != 255) {
            rows(v, [&](int y, int x0, int x1) {
                painter->Fill(y, x0, x1, ink, clearUnder ? nullptr : rankRow(y), rank);
            });
            continue;
        }
        // Opaque, the common case: the rows are already inside the area, so they are stored
        // straight, with the board's ranks looked at only where a board triangle in front may lie.
        const uint32_t pixel = ink.pixel;
        if (clearUnder) {
            rows(v, [&](int y, int x0, int x1) { spans::Fill(surfaceRow(y) + x0, x1 - x0, pixel); });
        } else {
            rows(v, [&](int y, int x0, int x1) {
                spans::FillAtOrBelow(surfaceRow(y) + x0, rankRow(y) + x0, x1 - x0, rank, pixel);
            });
        }
    }
    flushQueued(true);
}

namespace {

DrawRect TriangleBounds(const DrawVertex* v) {
    const float x0 = std::min({v[0].position.x, v[1].position.x, v[2].position.x});
    const float x1 = std::max({v[0].position.x, v[1].position.x, v[2].position.x});
    const float y0 = std::min({v[0].position.y, v[1].position.y, v[2].position.y});
    const float y1 = std::max({v[0].position.y, v[1].position.y, v[2].position.y});
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whether a triangle's bounds reach into a rectangle of whole pixels: a pixel is painted when
// its centre is inside the triangle, so bounds that only touch the rectangle's edge paint none
// of it; the test errs on the side of yes.
// Whether a scene triangle paints its own colour over whatever is under it.
bool Opaque(const SceneLayer& layer, size_t i) {
    if (layer.triangles[i].texture != 0) return false;
    const DrawVertex* v = &layer.vertices[i * 3];
    return ToSdl(v[0].color).a == 255 && ToSdl(v[1].color).a == 255 && ToSdl(v[2].color).a == 255;
}

bool Reaches(const DrawRect& bounds, const SDL_Rect& r) {
    return bounds.Right() >= static_cast<float>(r.x) && bounds.x <= static_cast<float>(r.x + r.w) &&
           bounds.Bottom() >= static_cast<float>(r.y) && bounds.y <= static_cast<float>(r.y + r.h);
}

// Moving triangles are found by squares of this many pixels a side: the scene is painted again
// on the squares their bounds reach.
constexpr int kRepaintTile = 32;

// SDL's software renderer does not paint a texture cut by the clip as it paints it whole (it
// samples other texels near the cut); its colour triangles and every GL renderer's paint are
// exact under a clip. So through such a renderer a frame is painted in rectangles only when no
// texture they paint again is cut by a rectangle's edge.
bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

bool CutByRects(const DrawRect& b, const std::vector<SDL_Rect>& rects) {
    const bool inside = std::any_of(rects.begin(), rects.end(), [&](const SDL_Rect& r) {
        return b.x >= static_cast<float>(r.x) && b.Right() <= static_cast<float>(r.x + r.w) &&
               b.y >= static_cast<float>(r.y) && b.Bottom() <= static_cast<float>(r.y + r.h);
    });
    return !inside && std::any_of(rects.begin(), rects.end(), [&](const SDL_Rect& r) { return Reaches(b, r); });
}

bool CutsMovingTextures(SDL_Renderer* renderer, const SceneLayer& moving, const std::vector<DrawRect>& bounds,
                        const std::vector<SDL_Rect>& rects) {
    if (!IsSoftware(renderer)) return false;
    for (size_t i = 0; i < moving.triangles.size(); ++i)
        if (moving.triangles[i].texture != 0 && CutByRects(bounds[i], rects)) return true;
    return false;
}

bool IsTextured(const DrawCommand& command) {
    if (const auto* q = std::get_if<QuadCommand>(&command)) return !q->texture.empty();
    if (const auto* t = std::get_if<TrianglesCommand>(&command)) return !t->texture.empty();
    return std::holds_alternative<TextCommand>(command);
}
// Past this share of the viewport to paint again, the whole scene is painted instead.
constexpr double kMostRepainted = 0.6;

}  // namespace

void SdlBackend::SetClip(const SDL_Rect* clip) {
    SDL_RenderSetClipRect(m_renderer, clip);
}

void SdlBackend::PaintMerged(const SceneLayer& board, const std::vector<uint32_t>* boardPick,
                             const SceneLayer& moving, const std::vector<uint32_t>* movingPick, float mirrorHeight) {
    const size_t boardCount = boardPick ? boardPick->size() : board.triangles.size();
    const size_t movingCount = movingPick ? movingPick->size() : moving.triangles.size();
    auto boardAt = [&](size_t k) -> size_t { return boardPick ? (*boardPick)[k] : k; };
    auto movingAt = [&](size_t k) -> size_t { return movingPick ? (*movingPick)[k] : k; };
    m_scratch.clear();
    const std::string* runTexture = nullptr;
    bool runOpaque = true;
    auto flush = [&] {
        if (m_scratch.empty()) return;
        SDL_Texture* texture = Texture(*runTexture);
        // Opaque colour triangles need no blending.
        const bool opaque = !texture && runOpaque;
        if (opaque) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(m_renderer, texture, m_scratch.data(), static_cast<int>(m_scratch.size()), nullptr,
                           0);
        if (opaque) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        m_scratch.clear();
        runOpaque = true;
    };
    size_t i = 0, j = 0;
    while (i < boardCount || j < movingCount) {
        const bool fromBoard = j >= movingCount ||
                               (i < boardCount && board.triangles[boardAt(i)] < moving.triangles[movingAt(j)]);
        const SceneLayer& layer = fromBoard ? board : moving;
        const size_t at = fromBoard ? boardAt(i++) : movingAt(j++);
        const std::string& texture = layer.textures[layer.triangles[at].texture];
        if (runTexture && *runTexture != texture) flush();
        runTexture = &texture;
        ++m_sceneStats.trianglesPainted;
        const DrawVertex* v = &layer.vertices[at * 3];
        for (int k = 0; k < 3; ++k) {
            const SDL_Color c = ToSdl(v[k].color);
            runOpaque = runOpaque && c.a == 255;
            const float y = mirrorHeight > 0 ? mirrorHeight - v[k].position.y : v[k].position.y;
            m_scratch.push_back({{v[k].position.x, y}, c, {v[k].uv.x, v[k].uv.y}});
        }
    }
    flush();
    m_queued = true;
}

void SdlBackend::CopyKept(const SDL_Rect& rect) {
    const BoardTexture& kept = m_boardTexture;
    if (!kept.mirrored) {
        SDL_RenderCopy(m_renderer, kept.texture, &rect, &rect);
        return;
    }
    const SDL_Rect source{rect.x, kept.height - rect.y - rect.h, rect.w, rect.h};
    SDL_RenderCopyEx(m_renderer, kept.texture, &source, &rect, 0, nullptr, SDL_FLIP_VERTICAL);
}

bool SdlBackend::PaintBoardTexture(const SceneCommand& scene, const ClearCommand& clear) {
    BoardTexture& kept = m_boardTexture;
    const int width = m_viewport.w, height = m_viewport.h;
    if (kept.painted && kept.board == scene.board && kept.revision == scene.boardRevision &&
        kept.width == width && kept.height == height && kept.background == clear.color)
        return true;
    if (!kept.texture || kept.width != width || kept.height != height) {
        if (kept.texture) SDL_DestroyTexture(kept.texture);
        kept = BoardTexture{};
        kept.texture =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!kept.texture) return false;
        // Copied pixel for pixel: no filtering, no blending (the clear made every pixel opaque,
        // or as the clear is).
        SDL_SetTextureScaleMode(kept.texture, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(kept.texture, SDL_BLENDMODE_NONE);
        kept.width = width;
        kept.height = height;
        // A GL renderer draws the window upside down next to a texture (its window's rows run
        // from the bottom): painted the window's way up, the board's triangles meet pixel
        // centres as they do on screen, so edges that run through centres fall the same way.
        SDL_RendererInfo info;
        kept.mirrored = SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name &&
                        std::string(info.name).rfind("opengl", 0) == 0;
    }
    if (SDL_SetRenderTarget(m_renderer, kept.texture) != 0) {
        SDL_DestroyTexture(kept.texture);
        kept = BoardTexture{};
        return false;
    }
    const SDL_Rect viewport = m_viewport;
    m_viewport = {0, 0, width, height};
    SDL_RenderSetViewport(m_renderer, nullptr);
    SetClip(nullptr);
    DrawClear(clear);
    static const SceneLayer kEmpty;
    PaintMerged(*scene.board, nullptr, kEmpty, nullptr, kept.mirrored ? static_cast<float>(height) : 0.f);
    SDL_SetRenderTarget(m_renderer, nullptr);  // brings back the window's viewport and clip
    m_viewport = viewport;
    SDL_RenderSetViewport(m_renderer, &m_viewport);
    const SceneLayer& board = *scene.board;
    kept.bounds.resize(board.triangles.size());
    kept.opaque.resize(board.triangles.size());
    for (size_t i = 0; i < board.triangles.size(); ++i) {
        kept.bounds[i] = TriangleBounds(&board.vertices[i * 3]);
        kept.opaque[i] = Opaque(board, i);
    }
    kept.board = scene.board;
    kept.revision = scene.boardRevision;
    kept.background = clear.color;
    kept.painted = true;
    m_sceneStats.boardPainted = true;
    m_sceneStats.trianglesPainted = 0;
    return true;
}

void SdlBackend::MarkTiles(const SDL_Rect& r) {
    const int width = m_viewport.w, height = m_viewport.h;
    const int cols = (width + kRepaintTile - 1) / kRepaintTile, rows = (height + kRepaintTile - 1) / kRepaintTile;
    m_tiles.resize(static_cast<size_t>(cols) * rows, 0);
    if (r.w <= 0 || r.h <= 0 || r.x >= width || r.y >= height || r.x + r.w <= 0 || r.y + r.h <= 0) return;
    const int c0 = std::max(0, r.x) / kRepaintTile, c1 = std::min(width - 1, r.x + r.w - 1) / kRepaintTile;
    const int r0 = std::max(0, r.y) / kRepaintTile, r1 = std::min(height - 1, r.y + r.h - 1) / kRepaintTile;
    for (int row = r0; row <= r1; ++row)
        for (int c = c0; c <= c1; ++c) {
            uint8_t& t = m_tiles[static_cast<size_t>(row) * cols + c];
            t = std::max<uint8_t>(t, 1);
        }
}

void SdlBackend::MarkMovingTiles(const SceneLayer& moving, bool keepBounds) {
    const int width = m_viewport.w, height = m_viewport.h;
    const int cols = (width + kRepaintTile - 1) / kRepaintTile, rows = (height + kRepaintTile - 1) / kRepaintTile;
    m_tiles.resize(static_cast<size_t>(cols) * rows, 0);
    if (keepBounds) {
        m_movingBounds.resize(moving.triangles.size());
        m_movingOpaque.resize(moving.triangles.size());
    }
    auto tile = [](float p, int count) {
        return std::clamp(static_cast<int>(std::floor(p)) / kRepaintTile, 0, count - 1);
    };
    for (size_t i = 0; i < moving.triangles.size(); ++i) {
        const DrawRect b = TriangleBounds(&moving.vertices[i * 3]);
        if (keepBounds) {
            m_movingBounds[i] = b;
            m_movingOpaque[i] = Opaque(moving, i);
        }
        if (!(b.x <= b.Right()) || !(b.y <= b.Bottom())) continue;  // not finite: paints nothing
        if (b.Right() < 0 || b.Bottom() < 0 || b.x > static_cast<float>(width) || b.y > static_cast<float>(height))
            continue;
        const int c0 = tile(b.x - 1, cols), c1 = tile(b.Right() + 1, cols);
        const int r0 = tile(b.y - 1, rows), r1 = tile(b.Bottom() + 1, rows);
        // Squares under something see-through are painted from the clear up: kept apart from
        // the rest, so that they stay small.
        const uint8_t mark = keepBounds && !m_movingOpaque[i] ? 2 : 1;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                uint8_t& t = m_tiles[static_cast<size_t>(r) * cols + c];
                t = std::max(t, mark);
            }
    }
}

double SdlBackend::TilesToRects() {
    const int width = m_viewport.w, height = m_viewport.h;
    const int cols = (width + kRepaintTile - 1) / kRepaintTile, rows = (height + kRepaintTile - 1) / kRepaintTile;
    // Runs of squares of one mark along each row, joined with the run just above when they
    // span the same columns with the same mark.
    m_rects.clear();
    m_rectMarks.clear();
    size_t rowStart = 0;  // the first rectangle that may still grow down
    double area = 0;
    for (int r = 0; r < rows; ++r) {
        const size_t rowRects = m_rects.size();
        for (int c = 0; c < cols;) {
            const uint8_t mark = m_tiles[static_cast<size_t>(r) * cols + c];
            if (!mark) {
                ++c;
                continue;
            }
            int end = c;
            while (end < cols && m_tiles[static_cast<size_t>(r) * cols + end] == mark) ++end;
            SDL_Rect run{c * kRepaintTile, r * kRepaintTile, std::min(end * kRepaintTile, width) - c * kRepaintTile,
                         std::min((r + 1) * kRepaintTile, height) - r * kRepaintTile};
            area += static_cast<double>(run.w) * run.h;
            bool joined = false;
            for (size_t k = rowStart; k < rowRects && !joined; ++k) {
                SDL_Rect& above = m_rects[k];
                if (m_rectMarks[k] == mark && above.x == run.x && above.w == run.w && above.y + above.h == run.y) {
                    above.h += run.h;
                    joined = true;
                }
            }
            if (!joined) {
                m_rects.push_back(run);
                m_rectMarks.push_back(mark);
            }
            c = end;
        }
        // Rectangles that did not grow into this row are finished; move the growing ones last.
        for (size_t k = rowStart; k < m_rects.size(); ++k)
            if (m_rects[k].y + m_rects[k].h <= r * kRepaintTile) {
                std::swap(m_rects[k], m_rects[rowStart]);
                std::swap(m_rectMarks[k], m_rectMarks[rowStart]);
                ++rowStart;
            }
    }
    m_tiles.clear();
    return area / (static_cast<double>(width) * height);
}

// Inside the rectangle the triangles that reach it are painted again in order, over the kept
// board's pixels. Where every moving triangle there is opaque, a pixel one covers shows only
// the first of them covering it and what sorts after it: so the board triangles painted again
// are those sorting after a moving triangle whose bounds they meet, and, since painting one
// again covers what sorted after it, those sorting after one painted again whose bounds they
// meet (opaque ones: painting one twice leaves its colour). Otherwise the rectangle is painted
// from the clear up.
void SdlBackend::RepaintRect(const SceneLayer& board, const SceneLayer& moving, const ClearCommand& clear,
                             const SDL_Rect& rect) {
    m_movingPick.clear();
    bool onTop = true;
    for (size_t i = 0; i < moving.triangles.size(); ++i)
        if (Reaches(m_movingBounds[i], rect)) {
            m_movingPick.push_back(static_cast<uint32_t>(i));
            onTop = onTop && m_movingOpaque[i];
        }
    if (m_movingPick.empty()) return;
    m_boardPick.clear();
    if (onTop) {
        // Squares of kCell pixels inside the rectangle that something painted again may cover.
        constexpr int kCell = 8;
        const int cols = (rect.w + kCell - 1) / kCell, rows = (rect.h + kCell - 1) / kCell;
        m_cells.assign(static_cast<size_t>(cols) * rows, 0);
        auto span = [&](const DrawRect& b, int& c0, int& c1, int& r0, int& r1) {
            const float x0 = std::max(b.x - 1 - static_cast<float>(rect.x), 0.f);
            const float y0 = std::max(b.y - 1 - static_cast<float>(rect.y), 0.f);
            const float x1 = std::min(b.Right() + 1 - static_cast<float>(rect.x), static_cast<float>(rect.w - 1));
            const float y1 = std::min(b.Bottom() + 1 - static_cast<float>(rect.y), static_cast<float>(rect.h - 1));
            if (!(x0 <= x1) || !(y0 <= y1)) return false;
            c0 = static_cast<int>(x0) / kCell, c1 = static_cast<int>(x1) / kCell;
            r0 = static_cast<int>(y0) / kCell, r1 = static_cast<int>(y1) / kCell;
            return true;
        };
        auto mark = [&](const DrawRect& b) {
            int c0, c1, r0, r1;
            if (!span(b, c0, c1, r0, r1)) return;
            for (int r = r0; r <= r1; ++r) std::fill_n(m_cells.begin() + static_cast<ptrdiff_t>(r) * cols + c0, c1 - c0 + 1, uint8_t{1});
        };
        auto marked = [&](const DrawRect& b) {
            int c0, c1, r0, r1;
            if (!span(b, c0, c1, r0, r1)) return false;
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    if (m_cells[static_cast<size_t>(r) * cols + c]) return true;
            return false;
        };
        size_t j = 0;  // the next moving triangle, in paint order
        for (size_t i = 0; i < board.triangles.size() && onTop; ++i) {
            while (j < m_movingPick.size() && moving.triangles[m_movingPick[j]] < board.triangles[i])
                mark(m_movingBounds[m_movingPick[j++]]);
            if (j == 0 || !Reaches(m_boardTexture.bounds[i], rect) || !marked(m_boardTexture.bounds[i])) continue;
            m_boardPick.push_back(static_cast<uint32_t>(i));
            onTop = m_boardTexture.opaque[i];
            mark(m_boardTexture.bounds[i]);
        }
    }
    SetClip(&rect);
    if (!onTop) {
        ++m_sceneStats.wholeRects;
        m_boardPick.clear();
        for (size_t i = 0; i < board.triangles.size(); ++i)
            if (Reaches(m_boardTexture.bounds[i], rect)) m_boardPick.push_back(static_cast<uint32_t>(i));
        DrawClear(clear);
    }
    PaintMerged(board, &m_boardPick, moving, &m_movingPick);
}

void SdlBackend::DrawSceneThroughRenderer(const SceneCommand& scene, const ClearCommand* clear) {
    const SceneLayer& board = *scene.board;
    const SceneLayer& moving = scene.moving;
    // A board that differs from the previous frame's is likely to differ in the next one too.
    const bool settled = scene.board == m_lastBoard && scene.boardRevision == m_lastBoardRevision;
    m_lastBoard = scene.board;
    m_lastBoardRevision = scene.boardRevision;
    const int width = m_viewport.w, height = m_viewport.h;
    auto paintAll = [&] {
        if (clear) DrawClear(*clear);
        PaintMerged(board, nullptr, moving, nullptr);
    };
    if (!m_keepBoard || !clear || !settled || width <= 0 || height <= 0 ||
        !SDL_RenderTargetSupported(m_renderer)) {
        paintAll();
        return;
    }
    m_tiles.clear();
    MarkMovingTiles(moving, true);
    const double share = TilesToRects();
    m_sceneStats.texturesMoved = CutsMovingTextures(m_renderer, moving, m_movingBounds, m_rects);
    if (share > kMostRepainted || m_sceneStats.texturesMoved || !PaintBoardTexture(scene, *clear)) {
        paintAll();
        return;
    }
    const SDL_Rect whole{0, 0, width, height};
    CopyKept(whole);
    m_queued = true;
    m_sceneStats.boardFromTexture = true;
    m_sceneStats.repaintedRects = static_cast<int>(m_rects.size());
    m_sceneStats.repaintedShare = share;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(m_renderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(m_renderer);
    for (SDL_Rect rect : m_rects)
        if (!clipped || SDL_IntersectRect(&rect, &clip, &rect)) RepaintRect(board, moving, *clear, rect);
    SetClip(clipped ? &clip : nullptr);
}

namespace {

// Whole pixels covering a rectangle, a pixel more on each side.
SDL_Rect Covering(const DrawRect& r) {
    const int x0 = static_cast<int>(std::floor(std::clamp(r.x, -1e6f, 1e6f))) - 1;
    const int y0 = static_cast<int>(std::floor(std::clamp(r.y, -1e6f, 1e6f))) - 1;
    const int x1 = static_cast<int>(std::ceil(std::clamp(r.Right(), -1e6f, 1e6f))) + 1;
    const int y1 = static_cast<int>(std::ceil(std::clamp(r.Bottom(), -1e6f, 1e6f))) + 1;
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

bool SdlBackend::DrawChanges(const DrawList& previous, const DrawList& list, const SDL_Rect& viewport) {
    if (m_surface || !m_keepBoard) return false;
    const auto& before = previous.Commands();
    const auto& after = list.Commands();
    if (before.size() != after.size() || after.size() < 2) return false;
    const auto* clear = std::get_if<ClearCommand>(&after[0]);
    const auto* scene = std::get_if<SceneCommand>(&after[1]);
    const auto* clearBefore = std::get_if<ClearCommand>(&before[0]);
    const auto* sceneBefore = std::get_if<SceneCommand>(&before[1]);
    if (!clear || !scene || !clearBefore || !sceneBefore || !(*clear == *clearBefore) || !scene->board ||
        scene->board != sceneBefore->board || scene->boardRevision != sceneBefore->boardRevision)
        return false;
    const BoardTexture& kept = m_boardTexture;
    if (!kept.painted || kept.board != scene->board || kept.revision != scene->boardRevision ||
        kept.width != viewport.w || kept.height != viewport.h || !(kept.background == clear->color) ||
        !SDL_RectEquals(&m_viewport, &viewport))
        return false;
    // Where a command after the scene may paint (viewport pixels, a pixel to spare); none for
    // a clip, and false for what cannot be painted in part (a second clear or scene).
    auto boundsOf = [&](const DrawCommand& command, std::optional<DrawRect>& bounds) {
        bounds.reset();
        if (const auto* q = std::get_if<QuadCommand>(&command)) {
            bounds = q->rect;
        } else if (const auto* r = std::get_if<RoundRectCommand>(&command)) {
            bounds = r->rect;
        } else if (const auto* t = std::get_if<TrianglesCommand>(&command)) {
            if (t->vertices.empty()) return true;
            float x0 = t->vertices[0].position.x, x1 = x0, y0 = t->vertices[0].position.y, y1 = y0;
            for (const DrawVertex& v : t->vertices) {
                x0 = std::min(x0, v.position.x);
                x1 = std::max(x1, v.position.x);
                y0 = std::min(y0, v.position.y);
                y1 = std::max(y1, v.position.y);
            }
            bounds = DrawRect{x0, y0, x1 - x0, y1 - y0};
        } else if (const auto* text = std::get_if<TextCommand>(&command)) {
            const TextEntry* e = Text(*text);  // placed as DrawText places it
            if (!e) return true;
            const DrawRect& b = text->box;
            const float w = static_cast<float>(e->width), h = static_cast<float>(e->height);
            const float x = text->horizontal == HorizontalAlign::Left     ? b.x
                            : text->horizontal == HorizontalAlign::Center ? b.x + (b.width - w) * 0.5f
                                                                          : b.Right() - w;
            const float y = text->vertical == VerticalAlign::Top      ? b.y
                            : text->vertical == VerticalAlign::Middle ? b.y + (b.height - h) * 0.5f
                                                                      : b.Bottom() - h;
            bounds = DrawRect{std::round(x), std::round(y), w, h};
        } else if (!std::holds_alternative<ClipCommand>(command)) {
            return false;
        }
        return true;
    };

    // What the commands after the scene may touch, under the clips they are drawn in; where
    // one differs from the previous frame's, both places change.
    ++m_frame;
    m_sceneStats = {};
    m_viewport = viewport;
    m_tiles.clear();
    MarkMovingTiles(sceneBefore->moving, false);
    MarkMovingTiles(scene->moving, true);
    m_overlays.clear();
    bool clipped = false;
    SDL_Rect clip{};
    std::optional<DrawRect> bounds, boundsBefore;
    for (size_t i = 2; i < after.size(); ++i) {
        const DrawCommand& command = after[i];
        const bool same = before[i] == command;
        if (const auto* c = std::get_if<ClipCommand>(&command)) {
            if (!same) return false;  // everything after it would move
            clipped = c->enabled;
            clip = c->enabled && !c->rect.Empty() ? ClipPixels(c->rect) : SDL_Rect{0, 0, 0, 0};
            continue;
        }
        if (!boundsOf(command, bounds)) return false;
        if (!same) {
            if (!boundsOf(before[i], boundsBefore)) return false;
            for (const auto& b : {bounds, boundsBefore}) {
                if (!b) continue;
                SDL_Rect r = Covering(*b);
                if (clipped && !SDL_IntersectRect(&r, &clip, &r)) continue;
                MarkTiles(r);
            }
        }
        if (bounds) m_overlays.push_back({i, Covering(*bounds), clipped, clip});
    }
    const double share = TilesToRects();
    if (share > kMostRepainted || CutsMovingTextures(m_renderer, scene->moving, m_movingBounds, m_rects)) return false;
    if (IsSoftware(m_renderer))
        for (const Overlay& o : m_overlays) {
            const DrawRect b{static_cast<float>(o.bounds.x), static_cast<float>(o.bounds.y),
                             static_cast<float>(o.bounds.w), static_cast<float>(o.bounds.h)};
            if (IsTextured(after[o.command]) && CutByRects(b, m_rects)) return false;
        }

    SDL_RenderSetViewport(m_renderer, &m_viewport);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_clipOn = false;
    for (const SDL_Rect& rect : m_rects) {
        SetClip(&rect);
        CopyKept(rect);
        RepaintRect(*scene->board, scene->moving, *clear, rect);
        for (const Overlay& o : m_overlays) {
            SDL_Rect area;
            if (!SDL_IntersectRect(&o.bounds, &rect, &area)) continue;
            if (o.clipped && !SDL_IntersectRect(&area, &o.clip, &area)) continue;
            SetClip(&area);
            std::visit(
                [&](const auto& cmd) {
                    using T = std::decay_t<decltype(cmd)>;
                    if constexpr (std::is_same_v<T, QuadCommand>) DrawQuad(cmd);
                    else if constexpr (std::is_same_v<T, RoundRectCommand>) DrawRoundRect(cmd);
                    else if constexpr (std::is_same_v<T, TrianglesCommand>) DrawTriangles(cmd);
                    else if constexpr (std::is_same_v<T, TextCommand>) DrawText(cmd);
                },
                after[o.command]);
        }
    }
    SetClip(nullptr);
    SDL_RenderSetViewport(m_renderer, nullptr);
    m_queued = true;
    m_lastBoard = scene->board;
    m_lastBoardRevision = scene->boardRevision;
    m_sceneStats.boardFromTexture = true;
    m_sceneStats.changesOnly = true;
    m_sceneStats.repaintedRects = static_cast<int>(m_rects.size());
    m_sceneStats.repaintedShare = share;
    EvictUnusedText();
    return true;
}

void SdlBackend::DrawTriangles(const TrianglesCommand& cmd) {
    if (cmd.vertices.size() < 3) return;
    SDL_Texture* texture = Texture(cmd.texture);
    // Leftover vertices that make no whole triangle are ignored: 8 vertices give 6.
    const size_t count = cmd.vertices.size() / 3 * 3;
    m_scratch.clear();
    auto flushGeometry = [&] {
        if (m_scratch.empty()) return;
        // Opaque colour triangles need no blending.
        bool opaque = !texture && std::all_of(m_scratch.begin(), m_scratch.end(),
                                              [](const SDL_Vertex& v) { return v.color.a == 255; });
        // With alpha 255 blending would give the same pixels for more work. The mode is put back
        // because the rest of the class expects blending to be on.
        if (opaque) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(m_renderer, texture, m_scratch.data(), static_cast<int>(m_scratch.size()), nullptr,
                           0);
        if (opaque) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        m_scratch.clear();
        m_queued = true;
    };
    // Into a surface, one-colour triangles (the whole shaded scene, particle dots) are painted
    // as pixel rows: SDL's software triangle filler tests every pixel of each triangle's
    // bounding box, several times the work. Everything else keeps its place in the renderer's
    // queue, which is flushed before the surface is touched.
    const bool direct = m_surface && m_surface->format->BytesPerPixel == 4 && !texture;
    std::optional<SpanPainter> painter;
    auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    for (size_t i = 0; i < count; i += 3) {
        const DrawVertex* v = &cmd.vertices[i];
        SDL_Color c[3] = {ToSdl(v[0].color), ToSdl(v[1].color), ToSdl(v[2].color)};
        if (direct && same(c[0], c[1]) && same(c[0], c[2])) {
            // Geometry gathered so far lies under this triangle. Handing it over sets m_queued,
            // which makes the next call to Direct flush it to the surface.
            flushGeometry();
            if (!painter) painter = Direct();
            // No painter here means that viewport, clip and surface have no pixel in common, so
            // there is nothing to paint.
            if (painter) FillDirect(*painter, v[0].position, v[1].position, v[2].position, c[0]);
            continue;
        }
        for (int k = 0; k < 3; ++k)
            m_scratch.push_back({{v[k].position.x, v[k].position.y}, c[k], {v[k].uv.x, v[k].uv.y}});
        // The painter serves a run of flat triangles. Once the renderer has work again it is
        // dropped, so that the next flat triangle asks Direct for a new one and gets the flush.
        painter.reset();
    }
    flushGeometry();
}

// Gives a painter for the visible part of the surface, or nothing when there is no surface with 4
// bytes a pixel or no visible part. The painter may be used until the renderer is next given work;
// after that it must be asked for again, or shapes would land in the wrong order.
std::optional<SpanPainter> SdlBackend::Direct() {
    if (!m_surface || m_surface->format->BytesPerPixel != 4) return std::nullopt;
    // The viewport and the clip, in surface pixels.
    SDL_Rect area{m_viewport.x, m_viewport.y, m_viewport.w, m_viewport.h};
    if (m_clipOn) {
        // The clip is relative to the viewport: with the viewport at (0, 100), a clip at (10, 20)
        // starts at (10, 120) on the surface.
        SDL_Rect clip{m_clip.x + m_viewport.x, m_clip.y + m_viewport.y, m_clip.w, m_clip.h};
        if (!SDL_IntersectRect(&area, &clip, &area)) return std::nullopt;
    }
    SDL_Rect surface{0, 0, m_surface->w, m_surface->h};
    if (!SDL_IntersectRect(&area, &surface, &area)) return std::nullopt;
    if (m_queued) {
        SDL_RenderFlush(m_renderer);
        m_queued = false;
    }
    return SpanPainter(m_surface, area);
}

// The same shift as in DrawScene: the area goes into viewport coordinates for the row walk, and
// the rows come back in surface pixels. The ink is made once for the triangle.
void SdlBackend::FillDirect(const SpanPainter& painter, Vec2 a, Vec2 b, Vec2 c, SDL_Color color) {
    const int ox = m_viewport.x, oy = m_viewport.y;
    const SDL_Rect& area = painter.Area();
    ForEachTriangleRow(a, b, c, area.x - ox, area.y - oy, area.x + area.w - ox, area.y + area.h - oy,
                       [&, ink = painter.MakeInk(color)](int y, int x0, int x1) {
                           painter.Fill(y + oy, x0 + ox, x1 + ox, ink);
                       });
}

// A pixel belongs to the rectangle when its centre is inside, as with triangles, on both paths:
// rectangles that meet (a rounded rectangle's middle and the rows of its corners) then share
// their edge exactly. Handed to a renderer with fractional edges, a rectangle would be cut to
// pixels by that renderer's own rounding (SDL's software renderer truncates), which opens a
// one-pixel gap or overlap, a seam line, against rows cut by this rule.
void SdlBackend::FillRect(const DrawRect& r, SDL_Color c) {
    const int x0 = FirstPixel(r.x), x1 = FirstPixel(r.Right());
    const int y0 = FirstPixel(r.y), y1 = FirstPixel(r.Bottom());
    if (x1 <= x0 || y1 <= y0) return;
    if (auto painter = Direct()) {
        const int ox = m_viewport.x, oy = m_viewport.y;
        const SpanPainter::Ink ink = painter->MakeInk(c);
        for (int y = y0; y < y1; ++y) painter->Fill(y + oy, x0 + ox, x1 + ox, ink);
        return;
    }
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderFillRect(m_renderer, &dst);
    m_queued = true;
}

void SdlBackend::DrawQuad(const QuadCommand& cmd) {
    if (cmd.rect.Empty()) return;
    SDL_FRect dst{cmd.rect.x, cmd.rect.y, cmd.rect.width, cmd.rect.height};
    SDL_Color c = ToSdl(cmd.color);
    if (SDL_Texture* t = Texture(cmd.texture)) {
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        // A negative uv extent mirrors the picture.
        DrawRect uv = cmd.uv;
        int flip = SDL_FLIP_NONE;
        if (uv.width < 0) {
            // The corner moves along with the sign: x = 1 with width -1 becomes x = 0 with width
            // 1, the same part of the picture, and the flip flag does the mirroring.
            uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (uv.height < 0) {
            uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
            flip |= SDL_FLIP_VERTICAL;
        }
        // uv runs from 0 to 1 across the texture: on one 64 pixels wide, x = 0.25 and width 0.5
        // pick columns 16 to 47. At least one pixel is taken, however small the extent.
        SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
                     std::max(1, static_cast<int>(std::lround(uv.width * tw))),
                     std::max(1, static_cast<int>(std::lround(uv.height * th)))};
        if (cmd.preserveAspect) {
            // The smaller ratio makes the picture fit both ways, and the rest is split evenly: a
            // 100 × 50 source in a 200 × 200 box is scaled by 2 to 200 × 100, with 50 pixels left
            // above and below.
            float scale = std::min(dst.w / static_cast<float>(src.w), dst.h / static_cast<float>(src.h));
            float w = static_cast<float>(src.w) * scale, h = static_cast<float>(src.h) * scale;
            dst = {dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
        }
        // The tint stays on the texture, which other quads share, so colour and alpha are set for
        // each draw.
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        SDL_RenderCopyExF(m_renderer, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        m_queued = true;
        return;
    }
    FillRect(cmd.rect, c);
}

void SdlBackend::DrawRoundRect(const RoundRectCommand& cmd) {
    const DrawRect& r = cmd.rect;
    if (r.Empty()) return;
    // At most half the shorter side, so opposite corners cannot overlap: a 100 × 40 rectangle
    // asked for 30 gets 20, and its straight middle has no height.
    float radius = std::clamp(cmd.radius, 0.f, std::min(r.width, r.height) * 0.5f);
    SDL_Color c = ToSdl(cmd.color);
    if (radius < 0.5f) {
        FillRect(r, c);
        return;
    }
    // Rows: the straight middle in one piece, each row of the corner bands narrowed by the
    // arcs. A pixel is inside when its centre is.
    const float top = r.y + radius, bottom = r.Bottom() - radius;
    FillRect({r.x, top, r.width, bottom - top}, c);
    // Asked for after the middle is filled. FillRect made the same request, so the middle and the
    // corner bands are painted the same way.
    std::optional<SpanPainter> painter = Direct();
    const SpanPainter::Ink ink = painter ? painter->MakeInk(c) : SpanPainter::Ink{};
    const int ox = m_viewport.x, oy = m_viewport.y;
    std::vector<SDL_FRect> rows;
    auto band = [&](float from, float to, float centreY) {
        int y0 = FirstPixel(from), y1 = FirstPixel(to);
        for (int y = y0; y < y1; ++y) {
            float dy = static_cast<float>(y) + 0.5f - centreY;
            // How far the arc has drawn in at this row's centre. With radius 10, the top row has
            // dy = -9.5 and an inset of 10 - sqrt(100 - 90.25), about 6.9. The max keeps a
            // rounding error from putting a negative number under the root.
            float inset = radius - std::sqrt(std::max(0.f, radius * radius - dy * dy));
            float left = r.x + inset, right = r.Right() - inset;
            int x0 = FirstPixel(left), x1 = FirstPixel(right);
            if (x1 <= x0) continue;
            if (painter)
                painter->Fill(y + oy, x0 + ox, x1 + ox, ink);
            else
                rows.push_back(
                    {static_cast<float>(x0), static_cast<float>(y), static_cast<float>(x1 - x0), 1.f});
        }
    };
    // Each band runs to the edge where the middle starts or ends and curves around the arc centres
    // on that edge. On the painter's path both sides round that edge alike, so no row is painted
    // twice, which would show in translucent colours.
    band(r.y, top, top);
    band(bottom, r.Bottom(), bottom);
    // Without a painter the rows are gathered and sent in one call.
    if (!rows.empty()) {
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectsF(m_renderer, rows.data(), static_cast<int>(rows.size()));
        m_queued = true;
    }
}

void SdlBackend::DrawText(const TextCommand& cmd) {
    TextEntry* e = Text(cmd);
    if (!e) return;
    const DrawRect& b = cmd.box;
    // Text larger than its box is not cut here: centred, it sticks out equally on both sides, and
    // right aligned, it sticks out to the left.
    float x = cmd.horizontal == HorizontalAlign::Left ? b.x
              : cmd.horizontal == HorizontalAlign::Center
                  ? b.x + (b.width - static_cast<float>(e->width)) * 0.5f
                  : b.Right() - static_cast<float>(e->width);
    float y = cmd.vertical == VerticalAlign::Top ? b.y
              : cmd.vertical == VerticalAlign::Middle
                  ? b.y + (b.height - static_cast<float>(e->height)) * 0.5f
                  : b.Bottom() - static_cast<float>(e->height);
    // Whole pixels keep glyphs crisp.
    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(e->width), static_cast<float>(e->height)};
    SDL_Color c = ToSdl(cmd.color);
    if (m_surface && m_surface->format->BytesPerPixel == 4) {
        // Into a surface the coverage is used as it is and no texture is made. Without a painter
        // nothing of the box would be visible, so the text is skipped.
        if (auto painter = Direct())
            painter->Mask(static_cast<int>(dst.x) + m_viewport.x, static_cast<int>(dst.y) + m_viewport.y,
                          e->coverage.data(), e->width, e->height, e->width, c);
        return;
    }
    // Made the first time the entry is drawn this way, then kept with it until EvictUnusedText or
    // the destructor destroys it.
    if (!e->texture) {
        // Through the renderer: white, the coverage as alpha, tinted when copied.
        std::vector<uint32_t> white(e->coverage.size());
        // A coverage of 0x80 becomes 0x80FFFFFF: white at about half opacity, which the colour
        // modulation below turns into the text's colour.
        for (size_t i = 0; i < white.size(); ++i) white[i] = 0x00FFFFFFu | uint32_t{e->coverage[i]} << 24;
        e->texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       e->width, e->height);
        if (!e->texture) return;
        SDL_UpdateTexture(e->texture, nullptr, white.data(), e->width * 4);
        SDL_SetTextureBlendMode(e->texture, SDL_BLENDMODE_BLEND);
    }
    // Set on each draw, because commands that differ only in colour share this texture.
    SDL_SetTextureColorMod(e->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e->texture, c.a);
    SDL_RenderCopyF(m_renderer, e->texture, nullptr, &dst);
    m_queued = true;
}

}  // namespace rf
