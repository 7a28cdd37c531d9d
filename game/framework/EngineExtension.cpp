#include "game/framework/EngineExtension.h"

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/framework/TransformExtension.h"

namespace rf {

Vec2 EngineExtension::Rotate(Vec2 v, float degrees) {
    float r = degrees * 0.017453292f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void EngineExtension::SetInteractableColor(Button& button) {
    Image* image = button.image();
    if (!image) return;
    float alpha = image->color.a;
    for (Transform* t : TransformExtension::GetAllChildren(button.transform())) {
        if (auto* i = t->gameObject().GetComponent<Image>()) {
            i->color.a = alpha;
        } else if (auto* text = t->gameObject().GetComponent<Text>()) {
            text->color.a = alpha;
        }
    }
}

}  // namespace rf
