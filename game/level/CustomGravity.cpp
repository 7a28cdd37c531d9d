/*
 * Replaces the engine's gravity on one Rigidbody with a mass-independent acceleration, idle when
 * there is none.
 */
#include "game/level/CustomGravity.h"

namespace rf {

void CustomGravity::Start() {
    m_rb.Reset(GetComponent<Rigidbody>());
    if (m_rb) m_rb->useGravity = false;
}

void CustomGravity::FixedUpdate() {
    if (m_rb) m_rb->AddForce(Vec3::Up() * (globalGravity * gravityScale), ForceMode::Acceleration);
}

}  // namespace rf
