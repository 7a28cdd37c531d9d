/*
 * Moves the rigid bodies of each world at its fixed step. Enabling a body enters it in its world's
 * BodyList, which a ticker steps, and disabling it empties that entry. Forces and torques either
 * gather in per-body sums or change the velocity at once; Integrate turns the sums into motion and
 * clears them, so a force must be added again for every step it should act. Physics::Simulate runs
 * the same list by hand for the current world.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/time.h"
#include "engine/world.h"

namespace rf {

Vec3 Physics::gravity{0, -9.81f, 0};

namespace {
// The enabled bodies of one world, integrated by a Fixed-phase ticker of that
// world (after every component's FixedUpdate). The ticker owns the list, so it
// ends with its world.
struct BodyList {
    std::vector<Ref<Rigidbody>> bodies;
    std::vector<Ref<Rigidbody2D>> bodies2d;

    // Indices stay valid if a list grows during the loop, and RemoveFrom only empties entries, so
    // nothing shifts until the compaction at the end.
    void Step(float dt) {
        for (size_t i = 0; i < bodies.size(); ++i)
            if (Rigidbody* b = bodies[i].Get()) b->Integrate(dt);
        for (size_t i = 0; i < bodies2d.size(); ++i)
            if (Rigidbody2D* b = bodies2d[i].Get()) b->Integrate(dt);
        bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [](auto& r) { return !r; }), bodies.end());
        bodies2d.erase(std::remove_if(bodies2d.begin(), bodies2d.end(), [](auto& r) { return !r; }),
                       bodies2d.end());
    }
};

// Finds the world's list through a weak pointer, so the registry does not keep it alive. Without
// create the result is null when no list exists, which callers must check.
std::shared_ptr<BodyList> BodiesOf(World& world, bool create) {
    // Never destroyed: a world that outlives static destruction may still ask.
    static auto& registry = *new std::unordered_map<World*, std::weak_ptr<BodyList>>();
    auto m = registry[&world].lock();
    if (!m && create) {
        // Entries of ended worlds are swept out only when a new list is made, which keeps the
        // registry from growing with each world.
        for (auto it = registry.begin(); it != registry.end();)
            it = (it->second.expired() && it->first != &world) ? registry.erase(it) : std::next(it);
        m = std::make_shared<BodyList>();
        registry[&world] = m;
        // The captured pointer is the list's lasting owner. Without it the list would expire as
        // soon as the caller let go of the returned one.
        world.AddTicker(TickPhase::Fixed, [m] { m->Step(Time::fixedDeltaTime); });
    }
    return m;
}

// A body listed twice would be integrated twice per step and move too fast.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* body) {
    for (auto& r : list)
        if (r.Get() == body) return;
    list.emplace_back(body);
}
template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T* body) {
    for (auto& r : list)
        if (r.Get() == body) r.Reset();  // compacted after the next step
}

// With drag 2 and dt 0.02 the velocity keeps 0.96 of itself. The clamp makes very strong drag stop
// a body instead of reversing it.
Vec3 DragFactor(Vec3 v, float drag, float dt) {
    return v * std::clamp(1.f - drag * dt, 0.f, 1.f);
}
}  // namespace

// This step comes on top of those the ticker makes. A world with no list yet is left without one.
void Physics::Simulate(float dt) {
    if (!World::HasCurrent()) return;
    if (auto m = BodiesOf(World::Current(), false)) m->Step(dt);
}

// ---- Rigidbody ----

void Rigidbody::OnEnable() {
    AddOnce(BodiesOf(world(), true)->bodies, this);
}
void Rigidbody::OnDisable() {
    if (auto m = BodiesOf(world(), false)) RemoveFrom(m->bodies, this);
}

void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
    if (isKinematic) return;
    // A mass of zero or less gives an inverse of 0, so mass-dependent pushes do nothing. With mass
    // 2, an Impulse of 10 adds 5 to the velocity now, while a Force of 10 adds 0.1 over a 0.02 s
    // step, before drag.
    float invMass = mass > 0 ? 1.f / mass : 0.f;
    switch (mode) {
        case ForceMode::Force:
            m_force += f;
            break;
        case ForceMode::Acceleration:
            m_accel += f;
            break;
        case ForceMode::Impulse:
            velocity += f * invMass;
            break;
        case ForceMode::VelocityChange:
            velocity += f;
            break;
    }
}

void Rigidbody::AddTorque(Vec3 t, ForceMode mode) {
    if (isKinematic) return;
    // Mass also stands in for the moment of inertia, so a torque turns bodies of equal mass alike,
    // whatever their shape or axis.
    float invMass = mass > 0 ? 1.f / mass : 0.f;
    switch (mode) {
        case ForceMode::Force:
            m_torque += t;
            break;
        case ForceMode::Acceleration:
            m_angularAccel += t;
            break;
        case ForceMode::Impulse:
            angularVelocity += t * invMass;
            break;
        case ForceMode::VelocityChange:
            angularVelocity += t;
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    // Only the direction uses the lowered centre; range and fading use the real one. At distance
    // 2.5 from a radius of 10, three quarters of the force is left.
    Vec3 apparent = centre - Vec3::Up() * upwardsModifier;
    Vec3 d = position() - apparent;
    float dist = (position() - centre).Magnitude();
    if (radius > 0 && dist > radius) return;
    float fade = radius > 0 ? 1.f - dist / radius : 1.f;
    // A body right at the apparent centre has no direction to be pushed in, so it goes up.
    Vec3 dir = d.SqrMagnitude() > 1e-12f ? d.Normalized() : Vec3::Up();
    AddForce(dir * (force * fade), mode);
}

void Rigidbody::Integrate(float dt) {
    if (isKinematic) {
        // Sums gathered before the body became kinematic are dropped, so they cannot kick it when
        // it is switched back.
        m_force = m_accel = m_torque = m_angularAccel = {};
        return;
    }
    float invMass = mass > 0 ? 1.f / mass : 0.f;
    // Gravity is added as an acceleration, so bodies fall alike whatever their mass.
    Vec3 a = m_force * invMass + m_accel + (useGravity ? Physics::gravity : Vec3{});
    velocity = DragFactor(velocity + a * dt, drag, dt);
    // Uses the velocity just updated, so a force already shifts the position in the step it acts
    // in.
    transform().SetPosition(transform().position() + velocity * dt);
    if (!freezeRotation) {
        angularVelocity =
            DragFactor(angularVelocity + (m_torque * invMass + m_angularAccel) * dt, angularDrag, dt);
        float w = angularVelocity.Magnitude();
        if (w > 1e-7f) {
            // The speed is in radians and AngleAxis is given degrees. Multiplying the spin on the
            // left turns about world axes, and normalizing stops rounding errors from building up.
            Quat spin = Quat::AngleAxis(w * dt * Mathf::Rad2Deg, angularVelocity / w);
            transform().SetRotation((spin * transform().rotation()).Normalized());
        }
    } else {
        // Clearing the spin keeps an old rotation from resuming when the freeze is lifted.
        angularVelocity = {};
    }
    m_force = m_accel = m_torque = m_angularAccel = {};
}

// ---- Rigidbody2D ----

void Rigidbody2D::OnEnable() {
    AddOnce(BodiesOf(world(), true)->bodies2d, this);
}
void Rigidbody2D::OnDisable() {
    if (auto m = BodiesOf(world(), false)) RemoveFrom(m->bodies2d, this);
}

Vec2 Rigidbody2D::position() const {
    Vec3 p = transform().position();
    return {p.x, p.y};
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
    if (isKinematic) return;
    if (mode == ForceMode2D::Force)
        m_force = m_force + f;
    else
        velocity = velocity + f * (mass > 0 ? 1.f / mass : 0.f);
}

void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
    if (isKinematic) return;
    if (mode == ForceMode2D::Force)
        m_torque += t;
    else
        angularVelocity += t * (mass > 0 ? 1.f / mass : 0.f);
}

void Rigidbody2D::Integrate(float dt) {
    if (isKinematic) {
        m_force = {};
        m_torque = 0;
        return;
    }
    float invMass = mass > 0 ? 1.f / mass : 0.f;
    // Only gravity's x and y parts apply, and a gravityScale of 0 turns them off for this body.
    Vec2 a = m_force * invMass + Vec2{Physics::gravity.x, Physics::gravity.y} * gravityScale;
    velocity = (velocity + a * dt) * std::clamp(1.f - drag * dt, 0.f, 1.f);
    Vec3 p = transform().position();
    // The z coordinate is passed through untouched, so the body keeps its depth.
    transform().SetPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
    angularVelocity =
        (angularVelocity + m_torque * invMass * dt) * std::clamp(1.f - angularDrag * dt, 0.f, 1.f);
    if (angularVelocity != 0) {
        // Angular velocity is already in degrees here, so unlike the 3D body it needs no
        // conversion.
        Quat spin = Quat::AngleAxis(angularVelocity * dt, Vec3::Forward());
        transform().SetRotation((spin * transform().rotation()).Normalized());
    }
    m_force = {};
    m_torque = 0;
}

}  // namespace rf
