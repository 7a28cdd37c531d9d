#pragma once
// Calendar dates as day numbers: day 0 is 1970-01-01, each later date one more, earlier dates
// negative. Day numbers are what the daily puzzle, the streak and the stored list of solved days
// count in; a date's text is "YYYY-MM-DD". Pure arithmetic on the proleptic Gregorian calendar:
// no clock, no time zone (the caller passes the player's local date).
#include <optional>
#include <string>

namespace rf::daily {

struct CalendarDate {
    int Year = 1970, Month = 1, Day = 1;
    bool operator==(const CalendarDate&) const = default;
};

int DayNumber(const CalendarDate& date);
CalendarDate DateOfDay(int day);

// 0 = Monday ... 6 = Sunday.
int Weekday(int day);
int DaysInMonth(int year, int month);
bool IsValidDate(const CalendarDate& date);
// Day number of the 1st of the month that holds `day`, and of the month before it.
int FirstOfMonth(int day);
int FirstOfPreviousMonth(int day);

// "2027-01-02".
std::string DateText(int day);
// Exactly YYYY-MM-DD with a real date; empty otherwise.
std::optional<int> ParseDateText(const std::string& text);

}  // namespace rf::daily
