#pragma once
// Fades, opacity changes, circular list steps and device checks.
#include <list>

#include "engine/engine.h"
#include "engine/scene3d/picture_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace rf {

class CUtils {
public:
    // Routines for the caller to start: from the group's alpha at the first
    // step to the target, linearly over the duration (game time); the target
    // is set exactly at the end, at once for a duration of 0 or less. The
    // fade stops if the group goes away.
    static Routine FadeIn(CanvasGroup& group, float alpha, float duration) {
        return Fade(group, alpha, duration);
    }
    static Routine FadeOut(CanvasGroup& group, float alpha, float duration) {
        return Fade(group, alpha, duration);
    }

    static void SetOpacity(PictureRenderer& renderer, float opacity) { renderer.color.a = opacity; }
    static void SetOpacity(Image& image, float opacity) { image.color.a = opacity; }
    // The object's own picture and its direct children's; grandchildren are not touched.
    static void SetSpriteOpacityWithChildren(SceneObject* object, float opacity);

    // The following node, the first after the last.
    template <class T>
    static typename std::list<T>::iterator Next(std::list<T>& list, typename std::list<T>::iterator node) {
        auto next = std::next(node);
        return next == list.end() ? list.begin() : next;
    }
    // The preceding node, the last before the first.
    template <class T>
    static typename std::list<T>::iterator Previous(std::list<T>& list,
                                                    typename std::list<T>::iterator node) {
        return node == list.begin() ? std::prev(list.end()) : std::prev(node);
    }

    // The device model, trimmed and lower-cased, starts with "ipad".
    static bool IsIpad();
    // The root's object and all below, in the order of TransformExtension::GetAllChildren.
    static std::vector<SceneObject*> GetAllSceneObjects(Transform& root);

private:
    static Routine Fade(CanvasGroup& group, float alpha, float duration);
};

}  // namespace rf
