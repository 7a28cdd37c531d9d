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

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Text textures not drawn for this many frames are released.
constexpr uint64_t kTextKeepFrames = 120;

std::string DefaultFont(bool bold) {
    const char* name = bold ? "fonts/DejaVuSans-Bold" : "fonts/DejaVuSans";
    if (auto file = Resources::FindFile(name, {".ttf"})) return *file;
    return Resources::Root() + "/" + name + ".ttf";
}

// Sprites are BMP files under the assets' sprites/ folder (SDL reads BMP by itself);
// a name with no file is painted by the game's own pictures, when it knows it.
bool LoadSpriteFile(const std::string& name, TextureImage& out) {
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
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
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

SdlBackend::SdlBackend(SDL_Renderer* renderer, SDL_Surface* surface, Options options)
    : m_renderer(renderer), m_surface(surface), m_options(std::move(options)), m_loader(LoadSpriteFile) {
    if (m_options.fontPath.empty()) m_options.fontPath = DefaultFont(false);
    if (m_options.boldFontPath.empty()) m_options.boldFontPath = DefaultFont(true);
    // SDL_ttf counts its initialisations, so every backend may start and stop it.
    m_ttfStarted = TTF_Init() == 0;
    if (!m_ttfStarted) Log::Error(std::string("render: cannot start SDL_ttf: ") + TTF_GetError());
}

SdlBackend::~SdlBackend() {
    for (auto& [key, t] : m_texts) SDL_DestroyTexture(t.texture);
    for (auto& [name, t] : m_textures)
        if (t) SDL_DestroyTexture(t);
    for (auto& [key, f] : m_fonts)
        if (f) TTF_CloseFont(f);
    if (m_ttfStarted) TTF_Quit();
}

TTF_Font* SdlBackend::Font(float fontSize, bool bold) {
    if (!m_ttfStarted) return nullptr;
    int px = std::clamp(static_cast<int>(std::lround(fontSize)), 1, 512);
    auto key = std::make_pair(px, bold);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    const std::string& path = bold ? m_options.boldFontPath : m_options.fontPath;
    TTF_Font* font = TTF_OpenFont(path.c_str(), px);
    if (!font && bold) font = TTF_OpenFont(m_options.fontPath.c_str(), px);  // any face beats none
    if (!font && !m_fontReported) {
        m_fontReported = true;
        Log::Error("render: cannot open font " + path + ": " + TTF_GetError());
    }
    m_fonts[key] = font;
    return font;
}

bool SdlBackend::HasFont() const {
    return const_cast<SdlBackend*>(this)->Font(14, false) != nullptr;
}

bool SdlBackend::MeasureText(const std::string& text, float fontSize, bool bold, int& width, int& height) {
    TTF_Font* font = Font(fontSize, bold);
    return font && TTF_SizeUTF8(font, text.c_str(), &width, &height) == 0;
}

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
SDL_Surface* RenderWhite(TTF_Font* font, const std::string& text, int wrapWidth, int align) {
    TTF_SetFontWrappedAlign(font, align);
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                          static_cast<Uint32>(wrapWidth));
}
}  // namespace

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
    if (m_fitSizes.size() > 4096) m_fitSizes.clear();
    return m_fitSizes[key] = static_cast<float>(best);
}

const SdlBackend::TextEntry* SdlBackend::Text(const TextCommand& cmd) {
    if (cmd.text.empty()) return nullptr;
    int wrapWidth = cmd.wrap ? std::max(1, static_cast<int>(std::floor(cmd.box.width))) : 0;
    int align = cmd.horizontal == HorizontalAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                : cmd.horizontal == HorizontalAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_LEFT;
    float size = cmd.bestFitMax > 0 ? FitFontSize(cmd, wrapWidth, align) : cmd.fontSize;
    TTF_Font* font = Font(size, cmd.bold);
    if (!font) return nullptr;
    std::string key = std::to_string(static_cast<int>(std::lround(size))) + (cmd.bold ? "b" : "r") +
                      std::to_string(wrapWidth) + "a" + std::to_string(align) + "|" + cmd.text;
    auto it = m_texts.find(key);
    if (it != m_texts.end()) {
        it->second.lastUsed = m_frame;
        return &it->second;
    }
    // Drawn white once; the colour is applied as a modulation when drawn.
    SDL_Surface* s = RenderWhite(font, cmd.text, wrapWidth, align);
    if (!s) return nullptr;
    TextEntry e;
    e.texture = SDL_CreateTextureFromSurface(m_renderer, s);
    e.width = s->w;
    e.height = s->h;
    e.lastUsed = m_frame;
    SDL_FreeSurface(s);
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return &(m_texts[key] = e);
}

void SdlBackend::EvictUnusedText() {
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (m_frame - it->second.lastUsed > kTextKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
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

    for (const DrawCommand& command : list.Commands()) {
        std::visit(
            [&](const auto& cmd) {
                using T = std::decay_t<decltype(cmd)>;
                if constexpr (std::is_same_v<T, ClearCommand>) {
                    // A fill rather than SDL_RenderClear, which would ignore the viewport.
                    SDL_Color c = ToSdl(cmd.color);
                    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
                    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
                    SDL_Rect all{0, 0, m_viewport.w, m_viewport.h};
                    SDL_RenderFillRect(m_renderer, &all);
                    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
                } else if constexpr (std::is_same_v<T, TrianglesCommand>) {
                    DrawTriangles(cmd);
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
                        int x0 = static_cast<int>(std::floor(cmd.rect.x));
                        int y0 = static_cast<int>(std::floor(cmd.rect.y));
                        int x1 = static_cast<int>(std::ceil(cmd.rect.Right()));
                        int y1 = static_cast<int>(std::ceil(cmd.rect.Bottom()));
                        // An empty clip must hide everything; SDL reads a zero-size rectangle as "no clip".
                        SDL_Rect r{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
                        if (cmd.rect.Empty()) r = {-2, -2, 1, 1};
                        m_clip = r;
                        SDL_RenderSetClipRect(m_renderer, &r);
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

void SdlBackend::DrawTriangles(const TrianglesCommand& cmd) {
    if (cmd.vertices.size() < 3) return;
    SDL_Texture* texture = Texture(cmd.texture);
    const size_t count = cmd.vertices.size() / 3 * 3;
    m_scratch.clear();
    auto flushGeometry = [&] {
        if (m_scratch.empty()) return;
        // Opaque colour triangles need no blending.
        bool opaque = !texture && std::all_of(m_scratch.begin(), m_scratch.end(),
                                              [](const SDL_Vertex& v) { return v.color.a == 255; });
        if (opaque) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(m_renderer, texture, m_scratch.data(), static_cast<int>(m_scratch.size()), nullptr,
                           0);
        if (opaque) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        m_scratch.clear();
    };
    // Into a surface in memory, opaque one-colour triangles (the whole shaded scene) are
    // written as pixel rows: SDL's software triangle filler tests every pixel of each
    // triangle's bounding box, several times the work. Everything else keeps its place
    // in the renderer's queue, which is flushed before the surface is touched.
    const bool direct = m_surface && m_surface->format->BytesPerPixel == 4 && !texture;
    bool flushed = false;
    auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    for (size_t i = 0; i < count; i += 3) {
        const DrawVertex* v = &cmd.vertices[i];
        SDL_Color c[3] = {ToSdl(v[0].color), ToSdl(v[1].color), ToSdl(v[2].color)};
        if (direct && c[0].a == 255 && same(c[0], c[1]) && same(c[0], c[2])) {
            flushGeometry();
            if (!flushed) {
                SDL_RenderFlush(m_renderer);
                flushed = true;
            }
            FillDirect(v[0].position, v[1].position, v[2].position, c[0]);
            continue;
        }
        flushed = false;
        for (int k = 0; k < 3; ++k)
            m_scratch.push_back({{v[k].position.x, v[k].position.y}, c[k], {v[k].uv.x, v[k].uv.y}});
    }
    flushGeometry();
}

void SdlBackend::FillDirect(Vec2 a, Vec2 b, Vec2 c, SDL_Color color) {
    // The viewport's origin and the clip, in surface pixels.
    const int ox = m_viewport.x, oy = m_viewport.y;
    SDL_Rect area{ox, oy, m_viewport.w, m_viewport.h};
    if (m_clipOn) {
        SDL_Rect clip{m_clip.x + ox, m_clip.y + oy, m_clip.w, m_clip.h};
        if (!SDL_IntersectRect(&area, &clip, &area)) return;
    }
    SDL_Rect surface{0, 0, m_surface->w, m_surface->h};
    if (!SDL_IntersectRect(&area, &surface, &area)) return;
    const Uint32 pixel = SDL_MapRGBA(m_surface->format, color.r, color.g, color.b, 255);
    auto* base = static_cast<uint8_t*>(m_surface->pixels);
    const int pitch = m_surface->pitch;
    ForEachTriangleRow(a, b, c, area.x - ox, area.y - oy, area.x + area.w - ox, area.y + area.h - oy,
                       [&](int y, int x0, int x1) {
                           auto* row = reinterpret_cast<Uint32*>(base + static_cast<size_t>(y + oy) * pitch);
                           std::fill(row + x0 + ox, row + x1 + ox, pixel);
                       });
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
            uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (uv.height < 0) {
            uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
            flip |= SDL_FLIP_VERTICAL;
        }
        SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
                     std::max(1, static_cast<int>(std::lround(uv.width * tw))),
                     std::max(1, static_cast<int>(std::lround(uv.height * th)))};
        if (cmd.preserveAspect) {
            float scale = std::min(dst.w / static_cast<float>(src.w), dst.h / static_cast<float>(src.h));
            float w = static_cast<float>(src.w) * scale, h = static_cast<float>(src.h) * scale;
            dst = {dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
        }
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        SDL_RenderCopyExF(m_renderer, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(m_renderer, &dst);
}

void SdlBackend::DrawRoundRect(const RoundRectCommand& cmd) {
    const DrawRect& r = cmd.rect;
    if (r.Empty()) return;
    float radius = std::clamp(cmd.radius, 0.f, std::min(r.width, r.height) * 0.5f);
    SDL_Color c = ToSdl(cmd.color);
    if (radius < 0.5f) {
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_FRect dst{r.x, r.y, r.width, r.height};
        SDL_RenderFillRectF(m_renderer, &dst);
        return;
    }
    // A fan from the centre over the outline: four quarter arcs joined by straight edges.
    int steps = std::clamp(static_cast<int>(radius / 2.f), 3, 16);
    std::vector<SDL_FPoint> outline;
    const Vec2 centers[4] = {{r.Right() - radius, r.y + radius},
                             {r.Right() - radius, r.Bottom() - radius},
                             {r.x + radius, r.Bottom() - radius},
                             {r.x + radius, r.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        float start = -90.f + 90.f * static_cast<float>(corner);
        for (int i = 0; i <= steps; ++i) {
            float a = (start + 90.f * static_cast<float>(i) / static_cast<float>(steps)) * Mathf::Deg2Rad;
            outline.push_back(
                {centers[corner].x + std::cos(a) * radius, centers[corner].y + std::sin(a) * radius});
        }
    }
    Vec2 mid = r.Center();
    m_scratch.clear();
    for (size_t i = 0; i < outline.size(); ++i) {
        const SDL_FPoint& a = outline[i];
        const SDL_FPoint& b = outline[(i + 1) % outline.size()];
        m_scratch.push_back({{mid.x, mid.y}, c, {0, 0}});
        m_scratch.push_back({a, c, {0, 0}});
        m_scratch.push_back({b, c, {0, 0}});
    }
    SDL_RenderGeometry(m_renderer, nullptr, m_scratch.data(), static_cast<int>(m_scratch.size()), nullptr, 0);
}

void SdlBackend::DrawText(const TextCommand& cmd) {
    const TextEntry* e = Text(cmd);
    if (!e) return;
    const DrawRect& b = cmd.box;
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
    SDL_SetTextureColorMod(e->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e->texture, c.a);
    SDL_RenderCopyF(m_renderer, e->texture, nullptr, &dst);
}

}  // namespace rf
