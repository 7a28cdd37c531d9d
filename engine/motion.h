#pragma once
// How much the picture moves by itself. Both switches are off unless the platform sets them.
//   - Reduced: the player's wish for less motion on screen (a browser's prefers-reduced-motion).
//     The camera does not shake, long moves of objects through the scene (the camera's flights,
//     things flying across the screen) take a short moment instead, and ambient loops hold.
//   - Ambient loops held: the idle loops that only keep a waiting screen alive (a passenger's
//     breath, a button's pulse; clips marked `ambient`) rest at their first pose. The browser
//     build holds them once nobody has touched the screen for a while, so that a screen left
//     alone is truly still and costs no drawing.
namespace rf {

class Motion {
public:
    static bool Reduced() { return s_reduced; }
    static void SetReduced(bool reduced) { s_reduced = reduced; }
    // Moves longer than this are long; with less motion they take kCalmSeconds.
    static constexpr float kLongSeconds = 0.5f;
    static constexpr float kCalmSeconds = 0.2f;
    static float MoveSeconds(float seconds) {
        return s_reduced && seconds > kLongSeconds ? kCalmSeconds : seconds;
    }
    static bool AmbientHeld() { return s_reduced || s_ambientHeld; }
    static void SetAmbientHeld(bool held) { s_ambientHeld = held; }

private:
    static inline bool s_reduced = false;
    static inline bool s_ambientHeld = false;
};

}  // namespace rf
