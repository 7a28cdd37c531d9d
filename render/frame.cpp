/*
 * Fits the device screen's shape into a target, and builds a frame by rendering the scene and then
 * the UI into one list.
 */
#include "render/frame.h"

#include <cmath>

#include "engine/device.h"
#include "engine/world.h"

namespace rf {

DrawRect LetterboxViewport(int targetWidth, int targetHeight) {
    if (targetWidth <= 0 || targetHeight <= 0) return {};
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    if (sw <= 0 || sh <= 0) return {0, 0, static_cast<float>(targetWidth), static_cast<float>(targetHeight)};
    // The smaller ratio makes both sides fit: a 720 × 1280 screen in a 1000 × 1280 target gets
    // scale 1, width 720 and x 140.
    float scale = std::min(static_cast<float>(targetWidth) / sw, static_cast<float>(targetHeight) / sh);
    float w = std::min(std::round(sw * scale), static_cast<float>(targetWidth));
    float h = std::min(std::round(sh * scale), static_cast<float>(targetHeight));
    // Rounding down keeps the corner on whole pixels; an odd spare pixel goes to the right or
    // bottom bar.
    return {std::floor((static_cast<float>(targetWidth) - w) * 0.5f),
            std::floor((static_cast<float>(targetHeight) - h) * 0.5f), w, h};
}

void FrameBuilder::Build(const World& world, float width, float height, DrawList& out) {
    out.Reset();
    m_scene.Render(world, width, height, out);
    m_ui.Render(world, width, height, out);
}

}  // namespace rf
