/*
 * Answers questions about the solved dates and applies a win to them. The queries derive their
 * results from the ledger on each call, so no running counter has to be kept in step; only
 * SeeClock and RecordWin change it. RecordWin ties the parts together: it raises the latest seen
 * date, settles what today is, adds the day if it counts, then reads the streak and prices the
 * win.
 */
#include "game/daily/DailyRules.h"

#include <algorithm>
#include <climits>

#include "game/daily/CalendarDay.h"

namespace rf::daily {

int Today(const DailyLedger& ledger, int clockDay) { return std::max(clockDay, ledger.LastDay); }

bool SeeClock(DailyLedger& ledger, int clockDay) {
    if (clockDay <= ledger.LastDay) return false;
    ledger.LastDay = clockDay;
    return true;
}

bool IsSolved(const DailyLedger& ledger, int day) {
    return std::find(ledger.Solved.begin(), ledger.Solved.end(), day) != ledger.Solved.end();
}

int LatestSolved(const DailyLedger& ledger) {
    return ledger.Solved.empty() ? INT_MIN : *std::max_element(ledger.Solved.begin(), ledger.Solved.end());
}

namespace {
// Duplicates must go as well as disorder: a repeated date is not one more than its neighbour and
// would break a run in both streak loops.
std::vector<int> SortedUnique(const std::vector<int>& days) {
    std::vector<int> s = days;
    std::sort(s.begin(), s.end());
    s.erase(std::unique(s.begin(), s.end()), s.end());
    return s;
}
}  // namespace

// Worked on a sorted copy, so a stored list edited out of order still reads sensibly.
int RunEndingAtLatest(const DailyLedger& ledger) {
    std::vector<int> s = SortedUnique(ledger.Solved);
    int run = 0;
    for (size_t i = s.size(); i > 0; --i) {
        // Walks back from the latest date until a gap. For 5, 7, 8, 9 it counts 9, 8 and 7, then
        // stops at 5 because 6 is missing, giving 3.
        if (i < s.size() && s[i - 1] != s[i] - 1) break;
        ++run;
    }
    return run;
}

int CurrentStreak(const DailyLedger& ledger, int today) {
    if (ledger.Solved.empty()) return 0;
    // With 10 as the latest solved day, the run still shows on day 11 and drops to 0 on day 12.
    return LatestSolved(ledger) >= today - 1 ? RunEndingAtLatest(ledger) : 0;
}

int LongestStreak(const DailyLedger& ledger) {
    std::vector<int> s = SortedUnique(ledger.Solved);
    int best = 0, run = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Each gap restarts the run at 1: days 1, 2, 3, 7, 8 give runs 1, 2, 3, 1, 2 and a best of
        // 3.
        run = i > 0 && s[i] == s[i - 1] + 1 ? run + 1 : 1;
        best = std::max(best, run);
    }
    return best;
}

DayKind KindOf(int day, int today) {
    if (day == today) return DayKind::Today;
    if (day > today) return DayKind::Future;
    // On 15 March the limit is 1 February, so 31 January is already too old.
    return day >= FirstOfPreviousMonth(today) ? DayKind::PastFun : DayKind::TooOld;
}

int MilestoneCoins(int streak) {
    // Matches the exact length only, so a streak of 4 earns no bonus and the 3-day one is not paid
    // again the next day.
    for (const StreakMilestone& m : kStreakMilestones)
        if (m.Days == streak) return m.Coins;
    return 0;
}

DailyWin RecordWin(DailyLedger& ledger, int day, int clockDay) {
    SeeClock(ledger, clockDay);
    const int today = Today(ledger, clockDay);
    DailyWin win;
    // The comparison uses the ledger's today, not the clock: with LastDay 100 and a clock at 98, a
    // win of day 98 does not count but one of day 100 can.
    if (day == today && !IsSolved(ledger, day)) {
        ledger.Solved.push_back(day);
        win.Counted = true;
    }
    // Read after the append so that it includes this win. A streak reaching 3 then pays 50 + 100 =
    // 150; a repeat win still reports the streak but pays 0.
    win.Streak = CurrentStreak(ledger, today);
    if (win.Counted) win.Coins = kDailyWinCoins + MilestoneCoins(win.Streak);
    return win;
}

std::string ShareText(int day, int swipes, int shortest, int hints, int streak) {
    const std::string dot = " \xC2\xB7 ";  // a middle dot between spaces
    std::string text = "Railfill daily " + DateText(day) + dot + std::to_string(swipes) + " swipes (best " +
                       std::to_string(shortest) + ")" + dot;
    text += hints == 0 ? "no hint" : std::to_string(hints) + (hints == 1 ? " hint" : " hints");
    if (streak > 0) text += dot + "streak " + std::to_string(streak);
    return text;
}

}  // namespace rf::daily
