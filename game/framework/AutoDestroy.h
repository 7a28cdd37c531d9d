#pragma once
// Destroys its scene object `delay` seconds of game time after it starts.
#include "engine/engine.h"

namespace rf {

class AutoDestroy : public Component {
public:
    float delay = 0.3f;

    void Start() override { StartRoutine(DestroyLater()); }

private:
    Routine DestroyLater();
};

}  // namespace rf
