/*
 * Turns game events into haptic requests, gated by the player's switch and by the one-pulse mode.
 * A move starts a repeating pulse on the host component, and the stop, end and success handlers
 * cancel it before anything else plays. The flag, the routine handle and the host are static, so
 * one move loop is tracked at a time. The Android component separately limits its light shakes
 * with a ready flag that a delayed call raises again.
 */
#include "game/feedback/Vibrator.h"

#include "engine/device.h"
#include "game/core/Game.h"
#include "game/player/User.h"
#include "sdk/android/AndroidBridge.h"
#include "sdk/haptics/Haptics.h"

namespace rf {

bool Vibrator::m_move = false;

namespace {
RoutineHandle g_moveRoutine;
Ref<Component> g_host;
bool g_onePulse = false;
}  // namespace

void Vibrator::SetOnePulsePerMove(bool on) { g_onePulse = on; }
bool Vibrator::OnePulsePerMove() { return g_onePulse; }

void Vibrator::SetHost(Component* host) { g_host.Reset(host); }

bool Vibrator::Enabled() { return Game::User().VibratorEnable.Value(); }

// The library's timed work runs on the game-flow controller.
Component* Vibrator::Host() { return g_host.Get(); }

Routine Vibrator::MoveRoutine() {
    // The flag is read again after each 0.1 second wait, so lowering it also ends the loop at its
    // next step.
    while (m_move) {
        Haptics::Haptic(HapticPattern::SoftImpact, false, Host(), true);
        co_await WaitSeconds{0.1f};
    }
}

void Vibrator::OnMove() {
    if (!Enabled()) return;
    // Must be set before the routine starts, because the loop tests it first and would otherwise
    // end without a pulse.
    m_move = true;
    Component* host = Host();
    // Without a host there is nothing to run the loop on, so the move gets a single pulse, as in
    // one-pulse mode.
    if (!host || g_onePulse) {
        Haptics::Haptic(HapticPattern::SoftImpact, false, nullptr, true);
        return;
    }
    // Stops the previous loop first; two moves in quick succession would otherwise pulse on top of
    // each other.
    host->StopRoutine(g_moveRoutine);
    g_moveRoutine = host->StartRoutine(MoveRoutine());
}

// Does not check the player's switch, so a loop already running still stops if vibration was
// turned off during the move.
void Vibrator::OnMoveStop() {
    m_move = false;
    if (Component* host = Host()) host->StopRoutine(g_moveRoutine);
    g_moveRoutine.Clear();
}

void Vibrator::OnMoveEnd() {
    OnMoveStop();
    if (Enabled() && !g_onePulse) Haptics::Haptic(HapticPattern::HeavyImpact, false, Host(), true);
}

void Vibrator::OnNoWay() {
    if (Enabled() && !g_onePulse) Haptics::Haptic(HapticPattern::Warning, false, Host(), true);
}

void Vibrator::OnHitArrow(float dura) {
    if (Enabled() && !g_onePulse) Haptics::ContinuousHaptic(0.04f, 0.95f, dura, HapticPattern::LightImpact, Host(), true);
}

void Vibrator::OnSuccess() {
    OnMoveStop();
    if (Enabled() && !g_onePulse) Haptics::Haptic(HapticPattern::Failure, false, Host(), true);
}

// Still pulses in one-pulse mode, since a blocked swipe has no move start to pulse for it.
void Vibrator::OnMoveBlocked() {
    if (Enabled()) Haptics::Haptic(HapticPattern::LightImpact, false, Host(), true);
}

void Vibrator::VibratorMedium() {
    if (Enabled() && VibratorAndroid::Instance && VibratorAndroid::Instance->m_isVibratoring)
        VibratorAndroid::Instance->PlayLightShake();
}

bool Vibrator::IsMoveRoutineRunning() { return g_moveRoutine.IsRunning(); }

void Vibrator::Reset() {
    m_move = false;
    g_moveRoutine.Clear();
    g_host.Reset();
    g_onePulse = false;
}

void VibratorAndroid::Awake() {
    // A second copy destroys its object and returns before registering anything, leaving the first
    // as Instance.
    if (Instance && Instance.Get() != this) {
        world().Destroy(&gameObject());
        return;
    }
    world().DontDestroyOnLoad(&gameObject());
    Instance = this;
    // PlayLightShake schedules InvokeTime by this name, and without it the ready flag would stay
    // down after the first shake.
    RegisterInvokable("InvokeTime", [this] { InvokeTime(); });
}

void VibratorAndroid::CallPlugin(std::vector<int64_t> pattern) {
    AndroidJavaClass plugin(PluginClass);
    AndroidJavaObject instance = plugin.CallStaticObject("GetInstance", {gameObject().name});
    instance.Call("SetVibrator", {std::move(pattern), int32_t{-1}});
}

void VibratorAndroid::PlayLightShake() {
    // Lowered on every platform, though only Android reaches the plugin. With the default delay, a
    // ShowLightShake 0.1 seconds later is ignored. This method does not test the flag itself, so
    // callers must.
    m_isVibratoring = false;
    if (Device::IsAndroid()) CallPlugin({15, 30});
    Invoke("InvokeTime", vibratorTimeDelay);
}

void VibratorAndroid::ShowLightShake() {
    if (m_isVibratoring) PlayLightShake();
}

void VibratorAndroid::Vibrator(int64_t time, int32_t amplitude) { CallPlugin({time, static_cast<int64_t>(amplitude)}); }

}  // namespace rf
