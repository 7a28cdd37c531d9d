#include "game/ui/AlignToView.h"

#include <functional>

namespace rf {
namespace {
SceneObject* FindMainCamera(const World& world) {
    std::function<SceneObject*(SceneObject&)> walk = [&](SceneObject& o) -> SceneObject* {
        if (!o.activeSelf()) return nullptr;
        if (o.tag == "MainCamera") return &o;
        for (auto& c : o.Children())
            if (SceneObject* f = walk(*c)) return f;
        return nullptr;
    };
    for (auto& root : world.Roots())
        if (SceneObject* f = walk(*root)) return f;
    return nullptr;
}
}  // namespace

void AlignToView::Update() {
    if (!AlignToCamera) AlignToCamera = FindMainCamera(world());
    if (AlignToCamera) transform().SetRotation(AlignToCamera->transform().rotation());
}

}  // namespace rf
