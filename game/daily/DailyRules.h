#pragma once
// The daily puzzle's rules over the player's local dates, as pure functions of a ledger (what is
// stored) and the clock's local date. The clock is the player's and not trusted blindly:
//
// - "Today" never goes back. The game's today is the later of the clock's local date and the
//   latest date it has seen (`LastDay`, raised each time the game reads the clock). Setting the
//   clock back, or flying west across time zones, leaves today, the solved days and the streak
//   as they were.
// - A date counts once. Only today's puzzle counts, and only the first time it is solved: a
//   date already in `Solved` is never added or paid again, whichever clock or time zone shows it
//   a second time. Setting the clock forward makes that later date today (the days skipped are
//   missed, as they would be), and once it is solved, the clock coming back to real time cannot
//   unlock it again: it stays today until the real date catches up.
// - The streak is the run of consecutive solved dates ending at the latest one. It is alive
//   while that date is today or yesterday; a date with no solve between ends it (it shows 0
//   until the next solve starts a new run at 1). The longest run is kept.
// - Past dates of this month and the month before can be played for fun: they are not added
//   to `Solved`, do not touch the streak and pay nothing. Later dates cannot be played.
//
// `Solved` is the truth; the streak and the longest streak are derived from it (and stored only
// as a copy), so a write cut short by a kill can never leave a streak the solved days disagree
// with.
#include <string>
#include <vector>

namespace rf::daily {

struct DailyLedger {
    std::vector<int> Solved;  // counted dates, in the order solved (always increasing)
    int LastDay = 0;          // the latest local date the game has seen; 0 before the first
};

// The later of the clock's date and the latest seen; what every rule below calls today.
int Today(const DailyLedger& ledger, int clockDay);
// Raises `LastDay` to the clock's date; true when it changed.
bool SeeClock(DailyLedger& ledger, int clockDay);

bool IsSolved(const DailyLedger& ledger, int day);
int LatestSolved(const DailyLedger& ledger);  // INT_MIN with none
// The run of consecutive dates ending at the latest solved one (0 with none).
int RunEndingAtLatest(const DailyLedger& ledger);
// The streak as shown today: the run while its last date is today or yesterday, else 0.
int CurrentStreak(const DailyLedger& ledger, int today);
int LongestStreak(const DailyLedger& ledger);

enum class DayKind {
    Today,     // counts when solved
    PastFun,   // this month or the one before: playable, not counted
    TooOld,    // before the month before: not offered
    Future,    // after today: locked
};
DayKind KindOf(int day, int today);
inline bool IsPlayable(int day, int today) {
    DayKind k = KindOf(day, today);
    return k == DayKind::Today || k == DayKind::PastFun;
}

// Coins for a counted daily win, and the bonus a streak earns on the day it reaches a milestone.
inline constexpr int kDailyWinCoins = 50;
struct StreakMilestone {
    int Days;
    int Coins;
};
inline constexpr StreakMilestone kStreakMilestones[] = {{3, 100}, {7, 300}, {14, 600}, {30, 1500}};
int MilestoneCoins(int streak);

struct DailyWin {
    bool Counted = false;  // today's date, solved for the first time
    int Streak = 0;        // the streak after the win (as shown today)
    int Coins = 0;         // the daily coins plus any milestone bonus; 0 when not counted
};
// Records a win of `day`'s puzzle seen on `clockDay`. A counted win appends to `Solved`.
DailyWin RecordWin(DailyLedger& ledger, int day, int clockDay);

// The share card's text:
// "Railfill daily 2027-01-02 · 14 swipes (best 12) · no hint · streak 5". A date played for fun
// (streak <= 0) leaves the streak out.
std::string ShareText(int day, int swipes, int shortest, int hints, int streak);

}  // namespace rf::daily
