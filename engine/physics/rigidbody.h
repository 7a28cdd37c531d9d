#pragma once
// Rigid bodies integrated at the fixed step. Forces added during a step
// (in FixedUpdate, Update or anywhere) act on the next integration; every
// component's FixedUpdate runs before the bodies move, so a script's force
// counts in the same step.
#include "engine/math.h"
#include "engine/scene.h"

namespace rf {

enum class ForceMode {
    Force,           // mass-dependent, over the step (newtons)
    Acceleration,    // mass-independent, over the step
    Impulse,         // mass-dependent, at once
    VelocityChange,  // mass-independent, at once
};

enum class ForceMode2D { Force, Impulse };

class Physics {
public:
    static Vec3 gravity;  // (0, -9.81, 0) unless changed
    // Bodies of the current world, integrated now by dt (the world does this every fixed step).
    static void Simulate(float dt);
};

class Rigidbody : public Component {
public:
    float mass = 1;
    Vec3 velocity{};
    Vec3 angularVelocity{};  // radians per second, world axes
    bool useGravity = true;
    bool isKinematic = false;  // moved only by its transform; forces are ignored
    float drag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A push away from `position`, fading linearly to nothing at `radius`
    // (radius 0: no fading). upwardsModifier lowers the apparent centre so that
    // bodies are lifted as well as pushed.
    void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    Vec3 position() const { return transform().position(); }
    void MovePosition(Vec3 p) { transform().SetPosition(p); }
    void MoveRotation(Quat q) { transform().SetRotation(q); }

    void OnEnable() override;
    void OnDisable() override;

    void Integrate(float dt);

private:
    Vec3 m_force{}, m_accel{}, m_torque{}, m_angularAccel{};
};

// A body in the x-y plane.
class Rigidbody2D : public Component {
public:
    float mass = 1;
    Vec2 velocity{};
    float angularVelocity = 0;  // degrees per second about z
    float gravityScale = 1;
    bool isKinematic = false;
    float drag = 0;
    float angularDrag = 0.05f;

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    Vec2 position() const;

    void OnEnable() override;
    void OnDisable() override;

    void Integrate(float dt);

private:
    Vec2 m_force{};
    float m_torque = 0;
};

}  // namespace rf
