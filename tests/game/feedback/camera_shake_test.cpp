/*
 * Tests the camera shake: how long it lasts, how shakes combine, and how smoothing limits the
 * movement. The fixture tilts a camera, attaches an inactive flash picture and steps once so that
 * the component picks up its starting pitch. Tests start shakes directly and step whole frames,
 * since the decay advances with the world.
 */
#include <gtest/gtest.h>

#include "game/feedback/CameraShake.h"

using namespace rf;

namespace {
struct ShakeFixture : ::testing::Test {
    World world;
    CameraShake* shake = nullptr;
    PictureRenderer* flash = nullptr;
    void SetUp() override {
        auto* cam = world.CreateObject("Camera");
        // Has to be set before the first step, because the pitch is read there and kept through
        // later shakes.
        cam->transform().localRotation = Quat::Euler(30, 0, 0);
        shake = cam->AddComponent<CameraShake>();
        flash = world.CreateObject("Flash", cam)->AddComponent<PictureRenderer>();
        flash->gameObject().SetActive(false);
        shake->Flash = flash;
        world.Step(1 / 60.f);  // Start takes the pitch
    }
};
}  // namespace

TEST_F(ShakeFixture, DiesOutAfterAbout48FramesKeepingThePitch) {
    shake->ShakeCamera(2, 1);
    EXPECT_TRUE(shake->isRunning);
    EXPECT_TRUE(flash->gameObject().activeSelf());
    world.StepFrames(46);
    EXPECT_TRUE(shake->isRunning);
    world.StepFrames(2);
    EXPECT_FALSE(shake->isRunning);
    EXPECT_FALSE(flash->gameObject().activeSelf());
    EXPECT_NEAR(shake->transform().localEulerAngles().x, 30, 0.01);
    // Angles may come back as 0 to 360; DeltaAngle turns 359 into -1, so the limit works on both
    // sides.
    float yaw = Mathf::DeltaAngle(0, shake->transform().localEulerAngles().y);
    EXPECT_LE(std::fabs(yaw), 2.f);
}

TEST_F(ShakeFixture, ShakesAddWhileRunningAndShakeItStartsFresh) {
    shake->ShakeCamera(2, 1);
    world.StepFrames(10);
    float decayed = shake->shakeDuration;
    shake->ShakeCamera(2, 1);
    // The second shake adds its 1 to what was left of the first, while ShakeIt below replaces both
    // values.
    EXPECT_FLOAT_EQ(shake->startDuration, decayed + 1);
    shake->defaultShake = 1;
    shake->defaultDuration = 0.5f;
    shake->ShakeIt();
    EXPECT_FLOAT_EQ(shake->startDuration, 0.5f);
    EXPECT_FLOAT_EQ(shake->startAmount, 1.f);
}

TEST_F(ShakeFixture, TinyShakeFlashesOnAndOffInOneStep) {
    Quat before = shake->transform().localRotation;
    shake->ShakeCamera(2, 0.01f);
    // No world step in between: a shake this short ends inside the call itself.
    EXPECT_FALSE(shake->isRunning);
    EXPECT_FALSE(flash->gameObject().activeSelf());
    EXPECT_EQ(shake->transform().localRotation, before);
}

TEST_F(ShakeFixture, SmoothingCoversOnlyAFractionOfTheWay) {
    shake->smooth = true;
    shake->smoothAmount = 5;
    Random::InitState(3);
    shake->ShakeCamera(20, 1);
    world.Step(1 / 60.f);
    // One frame covers 5/60 of the way to a target at most 20 degrees off.
    float yaw = std::fabs(Mathf::DeltaAngle(0, shake->transform().localEulerAngles().y));
    // The limit is twice one frame's share, 20 * 5/60 * 2, or about 3.3 degrees; an unsmoothed
    // jump could reach 20.
    EXPECT_LE(yaw, 20.f * (5.f / 60.f) * 2 + 0.01f);
}
