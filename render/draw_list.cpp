/*
 * Records drawing commands in paint order, joining neighbouring triangles of one texture. A clip
 * stack lives beside the commands: a push or matched pop appends the rectangle now in force, so a
 * reader of the list needs no stack of its own. Scenes are stored whole, as two sorted layers that
 * InPaintOrder merges on request.
 */
#include "render/draw_list.h"

#include <algorithm>

namespace rf {

DrawRect DrawRect::Intersect(const DrawRect& a, const DrawRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Bottom(), b.Bottom());
    // Edges that only touch count as no overlap: x ranges 0..10 and 10..20 give an empty result,
    // not a negative size.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

void DrawList::Reset() {
    m_commands.clear();
    m_clips.clear();
}

void DrawList::Clear(Color color) {
    m_commands.emplace_back(ClearCommand{color});
}

TrianglesCommand& DrawList::Triangles(const std::string& texture) {
    // Only the last command can be joined, since adding to an earlier one would paint these
    // triangles before whatever came between. The returned reference may dangle once another
    // command is added.
    if (!m_commands.empty()) {
        if (auto* t = std::get_if<TrianglesCommand>(&m_commands.back()); t && t->texture == texture)
            return *t;
    }
    return std::get<TrianglesCommand>(m_commands.emplace_back(TrianglesCommand{texture, {}}));
}

void DrawList::AddTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                           const std::string& texture) {
    auto& v = Triangles(texture).vertices;
    v.push_back(a);
    v.push_back(b);
    v.push_back(c);
}

void DrawList::AddQuad(const DrawRect& rect, Color color, const std::string& texture, const DrawRect& uv) {
    m_commands.emplace_back(QuadCommand{rect, color, texture, uv});
}

void DrawList::AddQuad(QuadCommand quad) {
    m_commands.emplace_back(std::move(quad));
}

void DrawList::AddScene(SceneCommand scene) {
    m_commands.emplace_back(std::move(scene));
}

void DrawList::AddRoundRect(const DrawRect& rect, Color color, float radius) {
    m_commands.emplace_back(RoundRectCommand{rect, color, radius});
}

void DrawList::AddText(TextCommand text) {
    m_commands.emplace_back(std::move(text));
}

void DrawList::PushClip(const DrawRect& rect) {
    // Inside a clip spanning x 0..100, pushing 50..150 stores 50..100.
    DrawRect r = m_clips.empty() ? rect : DrawRect::Intersect(m_clips.back(), rect);
    m_clips.push_back(r);
    m_commands.emplace_back(ClipCommand{true, r});
}

void DrawList::PopClip() {
    // A pop without a push is ignored. Otherwise the enclosing clip is sent again, or clipping is
    // lifted when none is left.
    if (m_clips.empty()) return;
    m_clips.pop_back();
    if (m_clips.empty())
        m_commands.emplace_back(ClipCommand{false, {}});
    else
        m_commands.emplace_back(ClipCommand{true, m_clips.back()});
}

std::vector<TrianglesCommand> SceneCommand::InPaintOrder() const {
    static const SceneLayer kEmpty;
    const SceneLayer& a = board ? *board : kEmpty;
    const SceneLayer& b = moving;
    std::vector<TrianglesCommand> out;
    size_t i = 0, j = 0;
    while (i < a.triangles.size() || j < b.triangles.size()) {
        // Takes the lower triangle of two sorted lists: board keys 1 and 4 with a moving key 2
        // paint as 1, 2, 4. On a full tie the moving triangle goes first.
        const bool fromA =
            j >= b.triangles.size() || (i < a.triangles.size() && a.triangles[i] < b.triangles[j]);
        const SceneLayer& layer = fromA ? a : b;
        size_t& at = fromA ? i : j;
        const std::string& texture = layer.textures[layer.triangles[at].texture];
        if (out.empty() || out.back().texture != texture) out.push_back({texture, {}});
        // Triangle number at owns vertices at * 3 to at * 3 + 2, so a layer's vertices must be
        // stored in the same order as its triangles.
        const DrawVertex* v = &layer.vertices[at * 3];
        out.back().vertices.insert(out.back().vertices.end(), v, v + 3);
        ++at;
    }
    return out;
}

size_t DrawList::TriangleCount() const {
    size_t n = 0;
    for (auto& c : m_commands)
        if (auto* t = std::get_if<TrianglesCommand>(&c))
            n += t->vertices.size() / 3;
        else if (auto* s = std::get_if<SceneCommand>(&c))
            n += s->TriangleCount();
    return n;
}

}  // namespace rf
