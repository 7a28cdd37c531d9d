#pragma once
// The player's wish for less motion on screen (a browser's prefers-reduced-motion). Off unless
// the platform says so; with it on the camera does not shake and long moves of objects through
// the scene (the camera's flights, things flying across the screen) take a short moment
// instead, so nothing sweeps the view for long.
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

private:
    static inline bool s_reduced = false;
};

}  // namespace rf
