#pragma once
// The ad subsystem's log: every line reads "[ads]<message>" and is written only
// while Enable is on (on in debug builds; the runner turns it on on request).
// With ShowToasts on as well, each line also appears as an on-screen toast.
#include <string>

namespace rf {

class Logger {
public:
    static bool Enable;
    static bool ShowToasts;

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    // "[ads]" followed by the message.
    static std::string Line(const std::string& message);
};

// A number as the log writes it: whole numbers without decimals ("168"), others
// with up to seven significant digits ("2.5").
std::string NumberText(double value);
// "True" or "False".
std::string BoolText(bool value);

}  // namespace rf
