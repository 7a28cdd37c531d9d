/*
 * Converts between civil dates and a running day count, and builds the month, weekday and text
 * helpers on that pair. Month steps go through DateOfDay, change the date and come back through
 * DayNumber; parsing checks the date before converting it.
 */
#include "game/daily/CalendarDay.h"

#include <cstdio>

namespace rf::daily {

// Days from civil dates and back, by eras of 400 years (146097 days), so every step is exact
// integer arithmetic for any year a clock can show.
int DayNumber(const CalendarDate& date) {
    // The year is counted from March, so a leap day falls at its very end and never shifts a later
    // month. January and February therefore belong to the year before.
    const int y = date.Year - (date.Month <= 2 ? 1 : 0);
    // Division truncates toward zero, so a negative year is shifted first to round down: -1 gives
    // era -1 and yoe 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (date.Month + 9) % 12;  // March = 0
    // (153 * mp + 2) / 5 is the number of days before the month, counted from 1 March: 0 for
    // March, 31 for April, 61 for May.
    const int doy = (153 * mp + 2) / 5 + date.Day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarDate DateOfDay(int day) {
    const int z = day + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. Without this, day 1460, the 29 February that
    // ends the fourth year, would give 4 instead of 3.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    CalendarDate d;
    d.Day = doy - (153 * mp + 2) / 5 + 1;
    d.Month = mp < 10 ? mp + 3 : mp - 9;
    d.Year = yoe + era * 400 + (d.Month <= 2 ? 1 : 0);
    return d;
}

// The remainder of a negative day is negative, so 7 is added before the final modulo: day -1 gives
// -1 + 7 + 3 = 9, then 2, a Wednesday.
int Weekday(int day) {
    // 1970-01-01 was a Thursday (3 when Monday is 0).
    return ((day % 7) + 7 + 3) % 7;
}

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Zero days for an impossible month makes IsValidDate refuse any day in it.
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool IsValidDate(const CalendarDate& date) {
    return date.Year >= 1 && date.Year <= 9999 && date.Day >= 1 && date.Day <= DaysInMonth(date.Year, date.Month);
}

int FirstOfMonth(int day) {
    CalendarDate d = DateOfDay(day);
    d.Day = 1;
    return DayNumber(d);
}

int FirstOfPreviousMonth(int day) { return FirstOfMonth(FirstOfMonth(day) - 1); }

std::string DateText(int day) {
    const CalendarDate d = DateOfDay(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
    return text;
}

std::optional<int> ParseDateText(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // A non-digit yields -1, which IsValidDate rejects in any of the three fields. The length
    // check above keeps the fixed positions in range.
    auto number = [&](size_t from, size_t count) {
        int v = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    CalendarDate d{number(0, 4), number(5, 2), number(8, 2)};
    if (!IsValidDate(d)) return std::nullopt;
    return DayNumber(d);
}

}  // namespace rf::daily
