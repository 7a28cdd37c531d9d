/*
 * Builds tweens that animate one property of a UI component through a getter and a setter. The
 * component is also set as the tween's target, which ties the two together.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace rf {

Tween DOFade(CanvasGroup& group, float alpha, float duration) {
    // The closures run after this call has returned; they hold a plain pointer, which keeps
    // nothing alive.
    CanvasGroup* g = &group;
    return Tweens::To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration)
        .SetTarget(g);
}

Tween DOFade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Tweens::To([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration)
        .SetTarget(g);
}

Tween DOColor(Graphic& graphic, Color to, float duration) {
    Graphic* g = &graphic;
    return Tweens::To([g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration).SetTarget(g);
}

Tween DOFillAmount(Image& image, float to, float duration) {
    Image* i = &image;
    // The setter clamps to 0..1, so with a target of 1.5 the fill stands at 1 once the tween
    // passes it.
    return Tweens::To([i] { return i->fillAmount(); }, [i](float v) { i->SetFillAmount(v); }, to, duration)
        .SetTarget(i);
}

// One axis, reading the other fresh each frame so that it moves on its own.
Tween DOAnchorPosX(RectTransform& rect, float to, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->anchoredPosition().x; }, [r](float x) { r->SetAnchoredPositionX(x); },
                      to, duration)
        .SetTarget(r);
}

}  // namespace rf
