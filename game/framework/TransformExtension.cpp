/*
 * Helpers that edit a transform hierarchy and single coordinates of a placement. The world setters
 * read the whole position, replace one axis and write it back through SetPosition.
 */
#include "game/framework/TransformExtension.h"

namespace rf {

void TransformExtension::DestroyChildren(Transform& node) {
    // Walking up by index relies on destruction being deferred; if children left the list at once,
    // every second one would be skipped.
    for (int i = 0; i < node.childCount(); ++i)
        node.gameObject().world().Destroy(&node.GetChild(i)->gameObject());
}

std::vector<Transform*> TransformExtension::GetAllChildren(Transform& root) {
    std::vector<Transform*> out;
    std::vector<Transform*> stack{&root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        out.push_back(t);
        // For a root with children A and B, where A has child C, the result is root, B, A, C.
        for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
    }
    return out;
}

// Only local values are copied, so nodes under different parents can still differ in world space.
void TransformExtension::MatchLocal(Transform& node, const Transform& other) {
    node.localPosition = other.localPosition;
    node.localRotation = other.localRotation;
    node.localScale = other.localScale;
}

Transform* TransformExtension::AddChildFromTemplate(Transform& node, const ObjectTemplate& objectTemplate,
                                                    const std::optional<std::string>& name) {
    SceneObject* copy = objectTemplate.Instantiate(&node.gameObject());
    if (!copy) return nullptr;
    // Reparents only a copy that did not land directly under the node.
    if (copy->parent() != &node.gameObject()) copy->transform().SetParent(&node, false);
    if (name) copy->name = *name;
    return &copy->transform();
}

void TransformExtension::SetWorldX(Transform& node, float x) {
    Vec3 p = node.position();
    node.SetPosition({x, p.y, p.z});
}

void TransformExtension::SetWorldY(Transform& node, float y) {
    Vec3 p = node.position();
    node.SetPosition({p.x, y, p.z});
}

void TransformExtension::SetWorldZ(Transform& node, float z) {
    Vec3 p = node.position();
    node.SetPosition({p.x, p.y, z});
}

void TransformExtension::SetWorldYOffset(Transform& node, float offset) {
    Vec3 p = node.position();
    node.SetPosition({p.x, p.y + offset, p.z});
}

}  // namespace rf
