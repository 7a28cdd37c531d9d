#pragma once
// Turns the animation event "OnAnimFinished" at the end of a clip into a code
// event that other components subscribe to.
#include "engine/engine.h"
#include "game/framework/MulticastEvent.h"

namespace rf {

class AnimationEvent : public Component {
public:
    MulticastEvent<> onAnimFinished;

    void OnAnimFinished() {
        if (!onAnimFinished.Empty()) onAnimFinished.Invoke();
    }
    void Awake() override {
        RegisterInvokable("OnAnimFinished", [this] { OnAnimFinished(); });
    }
};

}  // namespace rf
