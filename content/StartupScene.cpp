/*
 * Registers the startup scene, which holds a single object carrying the Launch component.
 */
#include "content/Content.h"
#include "engine/engine.h"
#include "game/core/Launch.h"

namespace rf::content {

void RegisterStartupScene() {
    World::RegisterScene(kStartupScene,
                         [](World& world) { world.CreateObject("Launch")->AddComponent<Launch>(); });
}

}  // namespace rf::content
