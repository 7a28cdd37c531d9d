#pragma once
// The screen canvas of the main scene: the touch surface, the permanent screens, the popup
// containers and the banner area, and the screen switchboard wired to them (built inactive,
// so that it wakes once the scene is complete).
#include "engine/engine.h"

namespace rf {
class UIBanner;
class UIManager;
}  // namespace rf

namespace rf::content {

struct ScreenCanvas {
    SceneObject* canvas = nullptr;
    SceneObject* touchPad = nullptr;
    UIBanner* banner = nullptr;
    UIManager* manager = nullptr;
    SceneObject* managerObject = nullptr;  // built inactive: activate it to wake the manager
};

ScreenCanvas BuildScreenCanvas(World& world);

}  // namespace rf::content
