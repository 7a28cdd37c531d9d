#pragma once
// One frame as an ordered list of drawing commands, painted first to last.
// Coordinates are pixels of the target, origin at the top left, y down.
// The list knows nothing of any graphics library: the SDL backend draws it,
// and any other backend can (a browser one is planned).
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/math.h"

namespace rf {

// A rectangle in target pixels: x, y is its top-left corner.
struct DrawRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr DrawRect() = default;
    constexpr DrawRect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y + height; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Bottom(); }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    static DrawRect Intersect(const DrawRect& a, const DrawRect& b);
    constexpr bool operator==(const DrawRect&) const = default;
};

struct DrawVertex {
    Vec2 position;    // target pixels
    float depth = 0;  // distance along the camera's view axis; 0 for flat (UI) geometry
    Color color;      // multiplied with the texture, when there is one
    Vec2 uv;          // texture coordinates, 0..1 across the texture
    bool operator==(const DrawVertex&) const = default;
};

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// Fills the whole target.
struct ClearCommand {
    Color color;
    bool operator==(const ClearCommand&) const = default;
};

// A triangle list: every three vertices are one triangle, painted in order.
// Scene geometry arrives here already projected and sorted back to front.
struct TrianglesCommand {
    std::string texture;  // empty: plain vertex colours
    std::vector<DrawVertex> vertices;
    bool operator==(const TrianglesCommand&) const = default;
};

// Where one scene triangle falls in the back-to-front order: lower keys first.
struct SceneTriangle {
    uint64_t key = 0;       // the renderer's sorting order, then far before near
    uint32_t sequence = 0;  // ties: the order the scene was walked in
    uint16_t texture = 0;   // index into the layer's textures; 0: none
    bool operator==(const SceneTriangle&) const = default;
    bool operator<(const SceneTriangle& o) const {
        return key != o.key ? key < o.key : sequence < o.sequence;
    }
};

// Scene triangles, sorted: three vertices each.
struct SceneLayer {
    std::vector<DrawVertex> vertices;
    std::vector<SceneTriangle> triangles;
    std::vector<std::string> textures{std::string()};
    bool operator==(const SceneLayer&) const = default;
};

// The projected scene in two layers that paint merged by key, back to front: the board (what
// is marked still: tiles, blocks, bridges, decorations), shared from frame to frame while none
// of it, the camera or the view changes, and everything else. A backend may keep the board's
// pixels while `boardRevision` stays the same.
struct SceneCommand {
    std::shared_ptr<const SceneLayer> board;  // never null in a built list
    uint64_t boardRevision = 0;
    SceneLayer moving;
    bool operator==(const SceneCommand& o) const {
        return board == o.board && boardRevision == o.boardRevision && moving == o.moving;
    }
    size_t TriangleCount() const { return (board ? board->triangles.size() : 0) + moving.triangles.size(); }
    // Both layers merged, as triangle commands of one texture each, in paint order.
    std::vector<TrianglesCommand> InPaintOrder() const;
};

// An axis-aligned rectangle, solid or showing part of a texture.
struct QuadCommand {
    DrawRect rect;
    Color color;
    std::string texture;  // empty: solid colour
    DrawRect uv{0, 0, 1, 1};
    bool preserveAspect = false;  // fit the texture's shape inside rect, centred
    bool operator==(const QuadCommand&) const = default;
};

// A rectangle whose corners are rounded to a radius; width, height and radius
// are the three values a rounded-rectangle shader takes.
struct RoundRectCommand {
    DrawRect rect;
    Color color;
    float radius = 0;  // backends clamp it to half the shorter side
    bool operator==(const RoundRectCommand&) const = default;
};

// A run of text laid out by the backend inside a box.
struct TextCommand {
    std::string text;  // UTF-8; '\n' breaks lines
    DrawRect box;
    float fontSize = 14;  // pixels
    Color color;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool bold = false;
    bool wrap = true;  // break lines that are wider than the box
    // When bestFitMax > 0: the largest size in [bestFitMin, bestFitMax] whose layout fits the box.
    float bestFitMin = 0, bestFitMax = 0;
    bool operator==(const TextCommand&) const = default;
};

// Restricts later commands to a rectangle, or lifts the restriction.
struct ClipCommand {
    bool enabled = false;
    DrawRect rect;
    bool operator==(const ClipCommand&) const = default;
};

using DrawCommand = std::variant<ClearCommand, TrianglesCommand, SceneCommand, QuadCommand, RoundRectCommand,
                                 TextCommand, ClipCommand>;

class DrawList {
public:
    void Reset();

    void Clear(Color color);
    // Appends a triangle; joins the previous triangle command when it uses the same texture.
    void AddTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                     const std::string& texture = {});
    // The triangle command that the next triangles go to (a new one unless the last command fits).
    TrianglesCommand& Triangles(const std::string& texture = {});
    void AddQuad(const DrawRect& rect, Color color, const std::string& texture = {},
                 const DrawRect& uv = {0, 0, 1, 1});
    void AddQuad(QuadCommand quad);
    void AddScene(SceneCommand scene);
    void AddRoundRect(const DrawRect& rect, Color color, float radius);
    void AddText(TextCommand text);
    // Clips are nested: a pushed clip is intersected with the one around it.
    void PushClip(const DrawRect& rect);
    void PopClip();

    const std::vector<DrawCommand>& Commands() const { return m_commands; }
    // Two lists are equal when they paint the same commands (a frame that changed nothing).
    bool operator==(const DrawList& other) const { return m_commands == other.m_commands; }
    size_t TriangleCount() const;  // the scene's and the UI's

private:
    std::vector<DrawCommand> m_commands;
    std::vector<DrawRect> m_clips;
};

}  // namespace rf
