#include "game/core/Launch.h"

namespace rf {

Ref<Launch> Launch::Instance;

void Launch::Awake() {
    if (Instance) {
        world().Destroy(&gameObject());
        return;
    }
    world().DontDestroyOnLoad(&gameObject());
    Instance = this;
}

void Launch::Start() {
    // A second copy is on its way out and must not load the scene again.
    if (Instance.Get() != this) return;
    world().LoadScene("Main");
}

void Launch::Close() {
    Instance = nullptr;
    world().Destroy(&gameObject());
}

}  // namespace rf
