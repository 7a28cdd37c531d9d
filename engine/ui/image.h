#pragma once
// A sprite drawn in its rectangle, whole, nine-sliced or partly filled.
#include <algorithm>
#include <string>

#include "engine/ui/graphic.h"

namespace rf {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Where the fill starts: Horizontal Left 0 / Right 1, Vertical Bottom 0 /
    // Top 1, Radial360 Bottom 0, Right 1, Top 2, Left 3.
    enum Origin { OriginLeft = 0, OriginRight = 1, OriginBottom = 0, OriginTop = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    // A plain sprite name; the renderer resolves it. Empty draws a plain colour.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float v) { m_fillAmount = std::clamp(v, 0.f, 1.f); }

private:
    float m_fillAmount = 1;
};

}  // namespace rf
