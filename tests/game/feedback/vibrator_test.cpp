/*
 * Drives the haptics code in a simulated world and reads back what it asked for from recorded
 * requests and plug-in calls. A move is a start, some stepped time and a stop; while the time
 * passes, a routine asks for pulses, and the way the move ends adds its own pattern. Much of the
 * state is static and outlives a test, so the fixture resets it on both sides. The singleton,
 * login time and particle tint tests borrow the same fixture for its world and empty settings.
 */
#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/settings/memory_settings_store.h"
#include "engine/settings/prefs.h"
#include "game/core/Game.h"
#include "game/feedback/MobileNotifications.h"
#include "game/feedback/ParticleModify.h"
#include "game/feedback/Vibrator.h"
#include "game/player/User.h"
#include "sdk/android/AndroidBridge.h"
#include "sdk/haptics/Haptics.h"

using namespace rf;

namespace {
// An empty component to hand to Vibrator::SetHost, so that the move routine advances with the
// test's world.
struct Host : Component {};

struct VibratorTest : ::testing::Test {
    World world;
    Host* host = nullptr;
    void SetUp() override {
        // A new in-memory store for each test keeps one test's settings from reaching the next.
        Prefs::Use(std::make_unique<MemorySettingsStore>());
        Game::Reset();
        Device::Reset();
        Haptics::Clear();
        AndroidBridge::Clear();
        Vibrator::Reset();
        host = world.CreateObject("GamePlay")->AddComponent<Host>();
        Vibrator::SetHost(host);
    }
    void TearDown() override {
        // Runs while the world and the host still exist, since the fixture's members are destroyed
        // after TearDown.
        Vibrator::Reset();
        Game::Reset();
        Prefs::Use(nullptr);
    }
    // One move of `seconds` that ends the way the train reports it.
    void Move(float seconds, void (*end)()) {
        // The stop comes before the ending, so the pulses are over by the time the outcome asks
        // for its own pattern and that pattern comes last.
        Vibrator::OnMove();
        world.StepSeconds(seconds);
        Vibrator::OnMoveStop();
        end();
    }
};
}  // namespace

TEST_F(VibratorTest, VibrationOffGivesNoHapticsButStillClearsTheMoveFlag) {
    Game::User().VibratorEnable.SetValue(false);
    // Set by hand, so the check at the end does not depend on OnMove raising the flag while
    // vibration is off.
    Vibrator::m_move = true;
    Move(0.35f, &Vibrator::OnMoveEnd);
    Vibrator::OnHitArrow(0.3f);
    Vibrator::OnNoWay();
    Vibrator::OnSuccess();
    EXPECT_TRUE(Haptics::Requests().empty());
    EXPECT_FALSE(Vibrator::m_move);
}

TEST_F(VibratorTest, PatternsOfALevelInOrder) {
    Move(0.25f, &Vibrator::OnMoveEnd);  // soft at 0, 0.1, 0.2, then heavy
    Vibrator::OnHitArrow(0.3f);
    Vibrator::OnNoWay();
    Move(0.05f, &Vibrator::OnSuccess);
    // The 0.05 s move has room for the pulse at 0 alone, and "failure" is the pattern OnSuccess
    // asks for.
    EXPECT_EQ(Haptics::PatternNames(), (std::vector<std::string>{"soft", "soft", "soft", "heavy", "continuous",
                                                                  "warning", "soft", "failure"}));
    // Index 4 follows the three soft pulses and the heavy one of the first move.
    const HapticRequest& arrow = Haptics::Requests()[4];
    EXPECT_FLOAT_EQ(arrow.intensity, 0.04f);
    EXPECT_FLOAT_EQ(arrow.sharpness, 0.95f);
    EXPECT_FLOAT_EQ(arrow.duration, 0.3f);
}

TEST_F(VibratorTest, OnePulsePerMoveAsksOnceAtEachMoveStartAndEachBlockedSwipe) {
    Vibrator::SetOnePulsePerMove(true);
    Move(0.45f, &Vibrator::OnMoveEnd);  // the patterns would ask five soft impacts and a heavy one
    Vibrator::OnMoveBlocked();
    // The lambda captures nothing, so it converts to the plain function pointer that Move takes.
    Move(0.25f, [] {
        Vibrator::OnHitArrow(0.3f);
        Vibrator::OnMoveEnd();
    });
    Move(0.2f, &Vibrator::OnNoWay);
    Move(0.3f, &Vibrator::OnSuccess);
    // Four moves give four soft requests and the blocked swipe gives the light one; the arrow, the
    // move ends, the dead end and the success add none in this mode.
    EXPECT_EQ(Haptics::PatternNames(), (std::vector<std::string>{"soft", "light", "soft", "soft", "soft"}));
    EXPECT_FALSE(Vibrator::IsMoveRoutineRunning());
}

TEST_F(VibratorTest, ALongSessionKeepsTheLatestRequestsAndCountsAll) {
    int rumbles = 0;
    Haptics::SetRumbleHook([&](const HapticRequest&) { ++rumbles; });
    // Just past the bound, and past the points where the dropped ones are cleared away.
    size_t asked = 0;
    for (size_t upTo : {Haptics::Kept + 3, 2 * Haptics::Kept, 2 * Haptics::Kept + 1, 3 * Haptics::Kept + 7}) {
        // The count carries on from one bound to the next, so a request's intensity is its serial
        // number, starting at 0.
        for (; asked < upTo; ++asked)
            Haptics::ContinuousHaptic(static_cast<float>(asked), 0, 0, HapticPattern::SoftImpact, host);
        ASSERT_EQ(Haptics::Requests().size(), Haptics::Kept) << upTo;
        // The kept requests run from asked - Kept to asked - 1: after Kept + 3 of them, the oldest
        // left is number 3.
        EXPECT_EQ(Haptics::Requests().front().intensity, static_cast<float>(asked - Haptics::Kept)) << upTo;
        EXPECT_EQ(Haptics::Requests().back().intensity, static_cast<float>(asked - 1)) << upTo;
        EXPECT_EQ(Haptics::Total(), asked) << upTo;
    }
    // The hook holds a reference to a local counter, so it has to go before the test returns.
    Haptics::SetRumbleHook(nullptr);
    EXPECT_EQ(rumbles, static_cast<int>(asked));
    Haptics::Clear();
    EXPECT_EQ(Haptics::Total(), 0u);
    EXPECT_TRUE(Haptics::Requests().empty());
}

TEST_F(VibratorTest, OneMoveRoutineAtATime) {
    Vibrator::OnMove();
    world.StepSeconds(0.05f);
    Vibrator::OnMove();  // replaces the running routine
    EXPECT_TRUE(Vibrator::IsMoveRoutineRunning());
    Haptics::Clear();
    world.StepSeconds(0.5f);
    // Two routines side by side would ask about ten times in this half second.
    EXPECT_EQ(Haptics::Requests().size(), 5u);  // every 0.1 s, never twice as often
    Game::User().VibratorEnable.SetValue(false);
    world.StepSeconds(0.2f);
    EXPECT_TRUE(Vibrator::IsMoveRoutineRunning());  // switching off mid-move leaves the routine going
    Vibrator::OnMoveStop();
    EXPECT_FALSE(Vibrator::IsMoveRoutineRunning());
}

TEST_F(VibratorTest, LightShakeRateLimitAndPluginCalls) {
    auto* va = world.CreateObject("VibratorAndroid")->AddComponent<VibratorAndroid>();
    struct Case {
        float gap;
        size_t shakes;
    };
    // A second shake 0.1 s after the first is swallowed by the limit; 0.2 s after, it goes
    // through.
    for (Case c : {Case{0.1f, 1}, Case{0.2f, 2}}) {
        // Lets the limit left by the previous case run out.
        world.StepSeconds(0.5f);
        AndroidBridge::Clear();
        va->ShowLightShake();
        world.StepSeconds(c.gap);
        va->ShowLightShake();
        size_t shakes = 0;
        // The log also holds the GetInstance call, so the calls are picked by method name.
        for (auto& call : AndroidBridge::Calls()) shakes += call.method == "SetVibrator";
        EXPECT_EQ(shakes, c.shakes) << "gap " << c.gap;
    }
    // The log still holds the 0.2 s case, the last one run; the size is asserted before it is
    // indexed.
    ASSERT_GE(AndroidBridge::Calls().size(), 2u);
    EXPECT_EQ(AndroidBridge::Calls()[0].ToString(), "com.qv.game.mylibrary.Test2Unity.GetInstance(\"VibratorAndroid\")");
    EXPECT_EQ(AndroidBridge::Calls()[1].ToString(), "com.qv.game.mylibrary.Test2Unity.SetVibrator([15,30], -1)");

    // Off Android only the rate limit runs.
    world.StepSeconds(0.5f);
    AndroidBridge::Clear();
    Device::Profile().platform = Platform::IPhonePlayer;
    va->ShowLightShake();
    EXPECT_TRUE(AndroidBridge::Calls().empty());
    // The flag is false right after a shake and true again 0.2 s later, the gap at which a second
    // shake went through above.
    EXPECT_FALSE(va->m_isVibratoring);
    world.StepSeconds(0.2f);
    EXPECT_TRUE(va->m_isVibratoring);
}

TEST_F(VibratorTest, SecondSingletonsDestroyThemselves) {
    auto* first = world.CreateObject("A")->AddComponent<VibratorAndroid>();
    // A Ref tests false once its object is destroyed, where a raw pointer would dangle. The
    // component is still usable here, since the object goes away later.
    Ref<SceneObject> second(&world.CreateObject("B")->AddComponent<VibratorAndroid>()->gameObject());
    auto* n1 = world.CreateObject("N1")->AddComponent<MobileNotifications>();
    Ref<SceneObject> n2(&world.CreateObject("N2")->AddComponent<MobileNotifications>()->gameObject());
    // Gives the destruction a frame to take effect.
    world.Step(1 / 60.f);
    EXPECT_FALSE(second);
    EXPECT_FALSE(n2);
    EXPECT_EQ(VibratorAndroid::Instance.Get(), first);
    EXPECT_EQ(MobileNotifications::Instance.Get(), n1);
}

TEST_F(VibratorTest, LastLoginTimeReadsTheStoredTextOrNow) {
    // The 250 ms do not appear in the stored format, which stops at whole seconds.
    WallClock::SetSimulated(DateTime{2026, 12, 23, 9, 5, 7, 250}.ToUnixMs());
    DateTime now = MobileNotifications::ReadLastLogin();
    EXPECT_EQ(now.ToString(MobileNotifications::TimeFormat), "2026-12-23 09:05:07");
    Prefs::SetString("LastLoginTime", "2026-01-02 23:59:01");
    EXPECT_EQ(MobileNotifications::ReadLastLogin().ToString(), "2026-01-02 23:59:01");
    Prefs::SetString("LastLoginTime", "yesterday");
    // Text that does not parse falls back to the current time, just as a missing entry does.
    EXPECT_EQ(MobileNotifications::ReadLastLogin().ToString(), "2026-12-23 09:05:07");
    // The simulated clock is global and TearDown does not restore it.
    WallClock::UseHostClock();
}

TEST_F(VibratorTest, ParticleTintGivesEachRendererItsOwnMaterial) {
    auto shared = Material::Create("fx", Color{1, 0, 0});
    auto* a = world.CreateObject("a")->AddComponent<ParticleSystemRenderer>();
    auto* b = world.CreateObject("b")->AddComponent<ParticleSystemRenderer>();
    auto* other = world.CreateObject("c")->AddComponent<ParticleSystemRenderer>();
    for (auto* r : {a, b, other}) r->SetSharedMaterial(shared);
    auto* mod = world.CreateObject("mod")->AddComponent<ParticleModify>();
    mod->SetColor(Color{0, 1, 0});  // empty list: nothing happens
    EXPECT_EQ(shared->color, (Color{1, 0, 0}));
    mod->PsrColorNeedSets = {a, b};
    mod->SetColor(Color{0, 1, 0});
    EXPECT_EQ(a->sharedMaterial()->color, (Color{0, 1, 0}));
    EXPECT_NE(a->sharedMaterial(), b->sharedMaterial());
    // Still red, so the tint went into copies and not into the material the three renderers began
    // with.
    EXPECT_EQ(other->sharedMaterial()->color, (Color{1, 0, 0}));
}
