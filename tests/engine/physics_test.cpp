/*
 * Checks the motion of Rigidbody and Rigidbody2D against values worked out by hand. Physics moves
 * in fixed steps of 0.02 s whatever the frame rate, so one second is 50 steps. Forces reach a body
 * straight from the test or from a script's FixedUpdate, and each mode turns a push into a change
 * of velocity in its own way.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/physics/rigidbody.h"

using namespace rf;

TEST(Rigidbody, FallsUnderGravityAtTheFixedStep) {
    World w;
    // Velocity is updated before position, so the body falls 0.0004 * 9.81 * 1275 = 5.003 in one
    // second, a little more than the 4.905 of the continuous formula.
    auto* rb = w.CreateObject("ball")->AddComponent<Rigidbody>();
    w.StepSeconds(1);  // 50 fixed steps of 0.02 s
    EXPECT_NEAR(rb->velocity.y, -9.81f, 1e-3f);
    // Semi-implicit Euler: y = -g dt² n(n+1)/2.
    EXPECT_NEAR(rb->position().y, -9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
    EXPECT_EQ(rb->position().x, 0.f);

    // With time scaled to zero, frames still run but the body does not move.
    Time::timeScale = 0;
    Vec3 p = rb->position();
    w.StepFrames(30);
    EXPECT_EQ(rb->position(), p);
}

TEST(Rigidbody, ForceModes) {
    World w;
    auto make = [&] {
        auto* rb = w.CreateObject("b")->AddComponent<Rigidbody>();
        rb->mass = 2;
        rb->useGravity = false;
        return rb;
    };
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one fixed step, for a push of 10 on a mass of 2
    };
    // Force and Impulse divide by the mass, and Force and Acceleration are spread over the step:
    // 10 / 2 * 0.02 = 0.1, 10 * 0.02 = 0.2, 10 / 2 = 5 and plain 10.
    for (Case c : {Case{ForceMode::Force, 10.f / 2 * 0.02f}, Case{ForceMode::Acceleration, 10 * 0.02f},
                   Case{ForceMode::Impulse, 5.f}, Case{ForceMode::VelocityChange, 10.f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto* rb = make();
        rb->AddForce({10, 0, 0}, c.mode);
        Physics::Simulate(0.02f);
        EXPECT_NEAR(rb->velocity.x, c.expected, 1e-5f);
        w.Destroy(&rb->gameObject());
        w.Step(0);
    }
    auto* k = make();
    // A kinematic body takes no velocity from forces, so even an impulse leaves it in place.
    k->isKinematic = true;
    k->AddForce({10, 0, 0}, ForceMode::Impulse);
    w.StepSeconds(0.5f);
    EXPECT_EQ(k->velocity, Vec3{});
    EXPECT_EQ(k->position(), Vec3{});
}

TEST(Rigidbody, ScriptForcesInFixedUpdateCountInTheSameStep) {
    // A custom gravity: the engine's is off, a script pushes every step.
    struct CustomGravity : Component {
        Rigidbody* rb = nullptr;
        void Start() override {
            rb = GetComponent<Rigidbody>();
            rb->useGravity = false;
        }
        void FixedUpdate() override { rb->AddForce(Vec3::Up() * (-9.81f * 2), ForceMode::Acceleration); }
    };
    World w;
    auto* o = w.CreateObject("piece");
    auto* rb = o->AddComponent<Rigidbody>();
    o->AddComponent<CustomGravity>();
    w.StepSeconds(0.5f);
    // 25 steps at twice gravity give 9.81. A push that counted only from the following step would
    // lose 0.39, far outside the tolerance.
    EXPECT_NEAR(rb->velocity.y, -9.81f * 2 * 0.5f, 1e-3f);
}

TEST(Rigidbody, ExplosionPushesAwayAndFadesWithDistance) {
    World w;
    auto body = [&](Vec3 at) {
        auto* o = w.CreateObject("b");
        o->transform().localPosition = at;
        auto* rb = o->AddComponent<Rigidbody>();
        rb->useGravity = false;
        return rb;
    };
    auto* near = body({1, 0, 0});
    auto* far = body({3, 0, 0});
    auto* outside = body({6, 0, 0});
    // The push fades linearly to zero at radius 5: at distance 1 it is 10 * (1 - 1/5) = 8, at
    // distance 3 it is 4, and at 6 there is none.
    for (auto* rb : {near, far, outside})
        rb->AddExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::VelocityChange);
    EXPECT_NEAR(near->velocity.x, 8.f, 1e-4f);
    EXPECT_NEAR(far->velocity.x, 4.f, 1e-4f);
    EXPECT_EQ(outside->velocity, Vec3{});
    EXPECT_EQ(near->velocity.y, 0.f);
}

TEST(Rigidbody2D, MovesInThePlane) {
    World w;
    auto* rb = w.CreateObject("coin")->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    // The mass is left at its default of 1, so the impulse of 2 becomes a speed of 2.
    rb->AddForce({2, 0}, ForceMode2D::Impulse);
    w.StepSeconds(1);
    EXPECT_NEAR(rb->position().x, 2.f, 1e-3f);
    EXPECT_EQ(rb->transform().position().z, 0.f);
}
