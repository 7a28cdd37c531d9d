#pragma once
// Draws every canvas over the scene: images (whole or partly filled), rounded
// rectangles and text, in the canvases' order and, inside one, parents before
// children and earlier siblings before later ones. Inactive objects and
// disabled graphics are skipped; canvas-group alpha multiplies down the tree;
// masks clip what lies below them.
#include <vector>

#include "engine/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "render/draw_list.h"

namespace rf {

class Canvas;
class Text;
class Graphic;
class RectTransform;
class SceneObject;
class World;

class UiRenderer {
public:
    // Appends the UI for a viewport of width × height pixels.
    void Render(const World& world, float width, float height, DrawList& out);

    // Canvas units (lower-left origin, y up) to viewport pixels (top-left origin, y down).
    struct Mapping {
        float scaleX = 1, scaleY = 1, height = 0;
        Vec2 ToPixels(Vec2 canvas) const { return {canvas.x * scaleX, height - canvas.y * scaleY}; }
        DrawRect ToPixels(const Rect& r) const {
            return {r.x * scaleX, height - r.yMax() * scaleY, r.width * scaleX, r.height * scaleY};
        }
    };
    static Mapping MappingFor(const Canvas& canvas, float width, float height);

    int LastGraphicCount() const { return m_drawn; }

private:
    void Walk(const SceneObject& object, DrawList& out);
    void DrawImage(const Image& image, DrawList& out);
    void DrawText(const Text& text, DrawList& out);
    // The rectangle's corners in pixels: lower-left, upper-left, upper-right, lower-right.
    void Corners(const RectTransform& rect, Vec2 out[4]) const;

    Mapping m_map;
    int m_drawn = 0;
};

// The part of a filled image that shows, as a polygon in the unit square of
// its rectangle (x right, y up); empty when nothing shows.
std::vector<Vec2> FillPolygon(Image::FillMethod method, int fillOrigin, bool clockwise, float amount);

}  // namespace rf
