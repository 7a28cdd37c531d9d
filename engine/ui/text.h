#pragma once
// A text label. Layout and glyphs are the renderer's; this holds what to draw.
#include <string>

#include "engine/ui/graphic.h"

namespace rf {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    std::string text;
    std::string font;  // empty: the default font
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool outline = false;
    Color outlineColor{0, 0, 0, 0.5f};
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    // Shrink (or grow) the font between the two sizes so the text fits its rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    float lineSpacing = 1;

    Text() { color = Color{0.196f, 0.196f, 0.196f, 1}; }
};

}  // namespace rf
