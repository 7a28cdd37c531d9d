#pragma once
// Game time, real time and the wall clock. The frame loop advances all of
// them; nothing in the game reads the host clock directly.
#include <cstdint>
#include <string>

namespace rf {

class Time {
public:
    static float time;               // game time, scaled, since the world started
    static float deltaTime;          // game-time length of this frame
    static float unscaledTime;       // real time since the world started
    static float unscaledDeltaTime;  // real length of this frame
    static float timeScale;
    static float fixedDeltaTime;  // physics step
    static int frameCount;
    static float realtimeSinceStartup() { return unscaledTime; }
    static void Reset();
};

// Local date and time with milliseconds.
struct DateTime {
    int Year = 1970, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
    // Milliseconds since 1970-01-01 00:00 of the same local clock.
    int64_t ToUnixMs() const;
    static DateTime FromUnixMs(int64_t ms);
    // "yyyy-MM-dd HH:mm:ss" style patterns: yyyy MM dd HH mm ss fff.
    std::string ToString(const std::string& pattern = "yyyy-MM-dd HH:mm:ss") const;
    static bool Parse(const std::string& text, const std::string& pattern, DateTime& out);
};

// The wall clock. In the window it follows the host's local time; headless and
// in tests it is simulated: it starts where it is set and advances with frames.
class WallClock {
public:
    static DateTime Now();
    // Milliseconds of the local clock since its 1970-01-01 00:00 (not Unix time where the
    // zone is not UTC).
    static int64_t NowMs();
    // Unix time in milliseconds, for times stored as UTC. The simulated clock has no zone:
    // there it is NowMs.
    static int64_t UtcNowMs();
    static void SetSimulated(int64_t unixMs);  // switch to the simulated clock at this instant
    static void UseHostClock();
    static bool IsSimulated();
    static void Advance(double seconds);  // called by the frame loop
};

}  // namespace rf
