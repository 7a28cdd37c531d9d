/*
 * Holds the frame-time counters and converts between calendar fields and a count of milliseconds.
 * ToUnixMs and FromUnixMs go through two day-count helpers that undo each other, so a valid date
 * survives the round trip, also before 1970. WallClock reads either the host clock or a simulated
 * one, chosen by a flag in one shared ClockState. SetSimulated has to come before Advance, which
 * does nothing on the host clock.
 */
#include "engine/time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace rf {

float Time::time = 0;
float Time::deltaTime = 0;
float Time::unscaledTime = 0;
float Time::unscaledDeltaTime = 0;
float Time::timeScale = 1;
float Time::fixedDeltaTime = 0.02f;
int Time::frameCount = 0;

void Time::Reset() {
    // fixedDeltaTime is left as it is.
    time = deltaTime = unscaledTime = unscaledDeltaTime = 0;
    timeScale = 1;
    frameCount = 0;
}

namespace {
// Days from civil date (proleptic Gregorian), after Howard Hinnant's algorithm.
int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day falls at the very end of its year; January and
    // February belong to the year before.
    y -= m <= 2;
    // Integer division cuts toward zero, so negative years are shifted first to round down: year
    // -1 gives era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Gives the days before a month counted from March: April has index 1, and (153 + 2) / 5 = 31,
    // the length of March.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the sum before the subtraction is 4 * 146097 + 135080 = 719468, so that date
    // becomes day 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The era's last day, 146096, becomes 145999
    // and gives year 399; a plain division would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

struct ClockState {
    bool simulated = false;
    // A double, so that fractions of a millisecond add up over the frames: three steps of 16.67 ms
    // make 50.01, which NowMs cuts to 50.
    double simulatedMs = 0;
};
ClockState& Clock() {
    static ClockState s;
    return s;
}
}  // namespace

int64_t DateTime::ToUnixMs() const {
    int64_t days = DaysFromCivil(Year, static_cast<unsigned>(Month), static_cast<unsigned>(Day));
    return ((days * 24 + Hour) * 60 + Minute) * 60000LL + Second * 1000LL + Millisecond;
}

DateTime DateTime::FromUnixMs(int64_t ms) {
    // Rounds down for negative times too, so rest stays in 0..86399999: -1 gives day -1 and rest
    // 86399999, which is 1969-12-31 23:59:59.999.
    int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
    int64_t rest = ms - days * 86400000;
    DateTime t;
    CivilFromDays(days, t.Year, t.Month, t.Day);
    t.Hour = static_cast<int>(rest / 3600000);
    t.Minute = static_cast<int>(rest / 60000 % 60);
    t.Second = static_cast<int>(rest / 1000 % 60);
    t.Millisecond = static_cast<int>(rest % 1000);
    return t;
}

std::string DateTime::ToString(const std::string& p) const {
    std::string out;
    char buf[16];
    for (size_t i = 0; i < p.size();) {
        auto starts = [&](const char* tok) { return p.compare(i, std::char_traits<char>::length(tok), tok) == 0; };
        // Tokens are case-sensitive: MM is the month, mm the minute. A character that starts no
        // token is copied as it stands.
        if (starts("yyyy")) { std::snprintf(buf, sizeof buf, "%04d", Year); out += buf; i += 4; }
        else if (starts("MM")) { std::snprintf(buf, sizeof buf, "%02d", Month); out += buf; i += 2; }
        else if (starts("dd")) { std::snprintf(buf, sizeof buf, "%02d", Day); out += buf; i += 2; }
        else if (starts("HH")) { std::snprintf(buf, sizeof buf, "%02d", Hour); out += buf; i += 2; }
        else if (starts("mm")) { std::snprintf(buf, sizeof buf, "%02d", Minute); out += buf; i += 2; }
        else if (starts("ss")) { std::snprintf(buf, sizeof buf, "%02d", Second); out += buf; i += 2; }
        else if (starts("fff")) { std::snprintf(buf, sizeof buf, "%03d", Millisecond); out += buf; i += 3; }
        else out += p[i++];
    }
    return out;
}

bool DateTime::Parse(const std::string& text, const std::string& p, DateTime& out) {
    // Fields are gathered in a local value, so a failure leaves out untouched; those the pattern
    // does not name keep their 1970-01-01 00:00 defaults.
    DateTime t;
    size_t j = 0;
    auto num = [&](int digits, int& field) {
        if (j + static_cast<size_t>(digits) > text.size()) return false;
        int v = 0;
        for (int k = 0; k < digits; ++k) {
            char c = text[j + static_cast<size_t>(k)];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        field = v;
        j += static_cast<size_t>(digits);
        return true;
    };
    for (size_t i = 0; i < p.size();) {
        auto starts = [&](const char* tok) { return p.compare(i, std::char_traits<char>::length(tok), tok) == 0; };
        bool ok = true;
        if (starts("yyyy")) { ok = num(4, t.Year); i += 4; }
        else if (starts("MM")) { ok = num(2, t.Month); i += 2; }
        else if (starts("dd")) { ok = num(2, t.Day); i += 2; }
        else if (starts("HH")) { ok = num(2, t.Hour); i += 2; }
        else if (starts("mm")) { ok = num(2, t.Minute); i += 2; }
        else if (starts("ss")) { ok = num(2, t.Second); i += 2; }
        else if (starts("fff")) { ok = num(3, t.Millisecond); i += 3; }
        else { ok = j < text.size() && text[j] == p[i]; ++j; ++i; }
        if (!ok) return false;
    }
    // Text left over after the pattern is a failure. The time fields need upper bounds only, as
    // num takes digits and no sign.
    if (j != text.size() || t.Month < 1 || t.Month > 12 || t.Day < 1 || t.Day > 31 || t.Hour > 23 ||
        t.Minute > 59 || t.Second > 59)
        return false;
    out = t;
    return true;
}

DateTime WallClock::Now() { return DateTime::FromUnixMs(NowMs()); }

int64_t WallClock::NowMs() {
    auto& c = Clock();
    if (c.simulated) return static_cast<int64_t>(c.simulatedMs);
    auto now = std::chrono::system_clock::now();
    std::time_t tt = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&tt, &local);
    int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    // tm counts years from 1900 and months from 0. ToUnixMs knows no zone, so 14:00 local reads as
    // 14:00 again after FromUnixMs.
    DateTime d{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, ms};
    return d.ToUnixMs();
}

int64_t WallClock::UtcNowMs() {
    if (Clock().simulated) return NowMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void WallClock::SetSimulated(int64_t unixMs) {
    Clock().simulated = true;
    Clock().simulatedMs = static_cast<double>(unixMs);
}
void WallClock::UseHostClock() { Clock().simulated = false; }
bool WallClock::IsSimulated() { return Clock().simulated; }
void WallClock::Advance(double seconds) {
    if (Clock().simulated) Clock().simulatedMs += seconds * 1000.0;
}

}  // namespace rf
