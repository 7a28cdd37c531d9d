#pragma once
// Placement shortcuts and child handling on a scene object's transform.
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

namespace rf {

class TransformExtension {
public:
    // Schedules every direct child's object for destruction (end of frame); the node stays.
    static void DestroyChildren(Transform& node);
    // The root and all its descendants: depth first from a stack, so among
    // siblings the highest index comes first.
    static std::vector<Transform*> GetAllChildren(Transform& root);
    // Copies the other node's local position, rotation and scale.
    static void MatchLocal(Transform& node, const Transform& other);
    // Builds the template under the node with the template's own local
    // placement, renamed when a name is given. Null for an unknown template.
    static Transform* AddChildFromTemplate(Transform& node, const ObjectTemplate& objectTemplate,
                                           const std::optional<std::string>& name = std::nullopt);

    static void SetWorldX(Transform& node, float x);
    static void SetWorldY(Transform& node, float y);
    static void SetWorldZ(Transform& node, float z);
    static void SetLocalX(Transform& node, float x) { node.localPosition.x = x; }
    static void SetLocalY(Transform& node, float y) { node.localPosition.y = y; }
    static void SetLocalZ(Transform& node, float z) { node.localPosition.z = z; }
    static void SetScaleX(Transform& node, float x) { node.localScale.x = x; }
    static void SetScaleY(Transform& node, float y) { node.localScale.y = y; }
    static void SetScaleZ(Transform& node, float z) { node.localScale.z = z; }
    static void SetLocalXOffset(Transform& node, float offset) { node.localPosition.x += offset; }
    static void SetLocalYOffset(Transform& node, float offset) { node.localPosition.y += offset; }
    static void SetLocalZOffset(Transform& node, float offset) { node.localPosition.z += offset; }
    static void SetWorldYOffset(Transform& node, float offset);
    static void SetAnchoredPosY(RectTransform& node, float y) { node.SetAnchoredPositionY(y); }
    static void SetAnchoredPosYOffset(RectTransform& node, float offset) {
        node.SetAnchoredPositionY(node.anchoredPosition().y + offset);
    }
};

}  // namespace rf
