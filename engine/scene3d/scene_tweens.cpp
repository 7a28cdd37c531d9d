/*
 * Each tween here is a getter and a setter over one field, so it works on the live object, not a
 * copy. Cameras and pictures are captured by raw pointer and set as the tween's target, while
 * materials are captured by shared pointer.
 */
#include "engine/scene3d/scene_tweens.h"

namespace rf {

Tween DOFieldOfView(Camera& camera, float to, float duration) {
    Camera* c = &camera;
    return Tweens::To([c] { return c->fieldOfView; }, [c](float v) { c->fieldOfView = v; }, to, duration)
        .SetTarget(c);
}

Tween DOColor(PictureRenderer& picture, Color to, float duration) {
    PictureRenderer* p = &picture;
    return Tweens::To([p] { return p->color; }, [p](Color c) { p->color = c; }, to, duration).SetTarget(p);
}

Tween DOFade(PictureRenderer& picture, float alpha, float duration) {
    PictureRenderer* p = &picture;
    // Writes alpha alone, so red, green and blue keep changes made during the fade.
    return Tweens::To([p] { return p->color.a; }, [p](float a) { p->color.a = a; }, alpha, duration)
        .SetTarget(p);
}

Tween DOColor(const MaterialPtr& material, Color to, float duration) {
    MaterialPtr m = material;
    // The lambdas dereference m, so a null material returns a default Tween instead.
    if (!m) return {};
    return Tweens::To([m] { return m->color; }, [m](Color c) { m->color = c; }, to, duration).SetId(m.get());
}

Tween DOFade(const MaterialPtr& material, float alpha, float duration) {
    MaterialPtr m = material;
    if (!m) return {};
    return Tweens::To([m] { return m->color.a; }, [m](float a) { m->color.a = a; }, alpha, duration)
        .SetId(m.get());
}

}  // namespace rf
