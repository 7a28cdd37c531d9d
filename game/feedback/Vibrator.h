#pragma once
// Haptic feedback for the train's moves and the level's outcomes. Every call
// that vibrates first checks the player's vibration switch.
#include "engine/engine.h"

namespace rf {

class Vibrator {
public:
    static bool m_move;  // the train is moving and the move haptics run

    static void OnMove();
    static void OnMoveStop();
    static void OnMoveEnd();
    static void OnNoWay();
    static void OnHitArrow(float dura);
    static void OnSuccess();
    // A swipe that moved nothing: a light impact beside the end-of-move haptics.
    static void OnMoveBlocked();
    static void VibratorMedium();
    static void VibrateDefault() {}

    // One short pulse per swipe (the phone's browser, where every request is a buzz of the whole
    // device): a move pulses once as it starts and a blocked swipe once; the move routine and the
    // outcomes of a move, which always follow its start, ask nothing more. Off: the patterns.
    static void SetOnePulsePerMove(bool on);
    static bool OnePulsePerMove();

    // The component that runs the move routine (the game flow offers itself when it wakes and
    // none is set); none: haptics with a routine are not started.
    static void SetHost(Component* host);
    static Component* Host();
    static bool IsMoveRoutineRunning();
    static void Reset();  // tests: forget the flag and the routine

private:
    static bool Enabled();
    static Routine MoveRoutine();
};

// A short light shake through the maker's Android plugin, at most once per
// `vibratorTimeDelay` seconds.
class VibratorAndroid : public Component {
public:
    static inline Ref<VibratorAndroid> Instance;
    static constexpr const char* PluginClass = "com.qv.game.mylibrary.Test2Unity";

    bool m_isVibratoring = true;  // true: a light shake may start now
    float vibratorTimeDelay = 0.15f;

    void PlayLightShake();
    void ShowLightShake();
    void Vibrator(int64_t time, int32_t amplitude);
    void InvokeTime() { m_isVibratoring = true; }

    void Awake() override;

private:
    void CallPlugin(std::vector<int64_t> pattern);
};

}  // namespace rf
