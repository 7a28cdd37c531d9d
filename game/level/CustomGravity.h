#pragma once
// Gravity of its own for one body: the engine's gravity is turned off for it and a scaled
// acceleration along the up axis is applied at every physics step.
#include "engine/engine.h"
#include "engine/physics/rigidbody.h"

namespace rf {

class CustomGravity : public Component {
public:
    float gravityScale = 1;
    float globalGravity = -9.81f;

    void Start() override;
    void FixedUpdate() override;

private:
    Ref<Rigidbody> m_rb;
};

}  // namespace rf
