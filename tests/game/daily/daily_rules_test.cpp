/*
 * Checks calendar arithmetic, the daily ledger's rules and the level records as plain functions,
 * with no world or real clock behind them. Dates are written as text and turned into day numbers,
 * so neighbouring dates differ by one and streaks reduce to integer steps. The ledger tests pass
 * one DailyLedger from call to call, so a step depends on what earlier ones left in it and the
 * order of the rows matters. The record tests likewise fold wins into one LevelRecordMap, then
 * compare its flat integer form.
 */
#include <gtest/gtest.h>

#include "game/daily/CalendarDay.h"
#include "game/daily/DailyRules.h"
#include "game/daily/LevelRecords.h"

using namespace rf::daily;

namespace {
// Dereferences the parse result unchecked, so it is for well-formed dates; malformed text goes to
// ParseDateText directly, as in the loop over bad dates.
int D(const char* text) { return *ParseDateText(text); }
}  // namespace

TEST(CalendarDay, DatesRoundTripThroughDayNumbers) {
    EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
    // Days before 1970 count down from zero, so the numbering has no gap at the epoch.
    EXPECT_EQ(DayNumber({1969, 12, 31}), -1);
    EXPECT_EQ(DayNumber({2000, 3, 1}) - DayNumber({2000, 2, 28}), 2);  // 2000 is a leap year
    EXPECT_EQ(DayNumber({2100, 3, 1}) - DayNumber({2100, 2, 28}), 1);  // 2100 is not
    // The range runs from about 2,190 years before 1970 to about 8,077 after it. A step of 997 is
    // 3 modulo 7, so the samples move through the weekdays instead of staying on one.
    for (int day = -800000; day < 2950000; day += 997) ASSERT_EQ(DayNumber(DateOfDay(day)), day) << day;
    EXPECT_EQ(DateText(D("2027-01-02")), "2027-01-02");
    EXPECT_EQ(Weekday(D("2027-01-04")), 0);  // a Monday
    EXPECT_EQ(Weekday(D("2027-01-10")), 6);  // a Sunday
    // January has to borrow from the year. The 31 March case below shows that the day of the month
    // is dropped and not carried into a February that has no 31st.
    EXPECT_EQ(DateText(FirstOfPreviousMonth(D("2027-01-02"))), "2026-12-01");
    EXPECT_EQ(DateText(FirstOfPreviousMonth(D("2027-03-31"))), "2027-02-01");
    // In order: a day that year lacks, month 13, a one-digit month, no dashes, a letter among the
    // digits, nothing at all, and year 0.
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-02", "20270102", "2027-01-0x", "", "0000-01-01"})
        EXPECT_FALSE(ParseDateText(bad)) << bad;
    EXPECT_TRUE(ParseDateText("2028-02-29"));
}

// A week and a half of one player's clock, one row per thing that happens.
TEST(DailyRules, AWeekOfSimulatedDays) {
    enum Act { See, Solve };
    struct Row {
        const char* what;
        const char* clock;   // the local date the device shows
        Act act;
        // Left empty on See rows, where it is not parsed.
        const char* day;     // the daily solved (Solve only)
        const char* today;   // the game's today after it
        bool counted;
        // The streak is the run as of today, best is the longest run so far, and coins are what
        // this row alone pays.
        int streak, best, coins;
    };
    // Today does not move back: once the clock has shown the 8th, setting it to the 6th still
    // gives the 8th. A win counts when its date equals that today and is not yet solved, so
    // jumping ahead to the 12th counts the 12th once and leaves the 9th worth nothing.
    const Row rows[] = {
        {"first daily, Monday", "2027-01-04", Solve, "2027-01-04", "2027-01-04", true, 1, 1, 50},
        {"Tuesday", "2027-01-05", Solve, "2027-01-05", "2027-01-05", true, 2, 2, 50},
        {"Tuesday again: counts once", "2027-01-05", Solve, "2027-01-05", "2027-01-05", false, 2, 2, 0},
        {"Wednesday: 3 days, a milestone", "2027-01-06", Solve, "2027-01-06", "2027-01-06", true, 3, 3, 150},
        {"Thursday skipped; Friday opens", "2027-01-08", See, "", "2027-01-08", false, 0, 3, 0},
        {"Friday starts a new run", "2027-01-08", Solve, "2027-01-08", "2027-01-08", true, 1, 3, 50},
        {"clock set back to Wednesday", "2027-01-06", See, "", "2027-01-08", false, 1, 3, 0},
        {"Thursday played under the set-back clock", "2027-01-06", Solve, "2027-01-07", "2027-01-08", false, 1, 3, 0},
        {"clock set forward to next Tuesday", "2027-01-12", Solve, "2027-01-12", "2027-01-12", true, 1, 3, 50},
        {"clock back to the real Saturday", "2027-01-09", Solve, "2027-01-09", "2027-01-12", false, 1, 3, 0},
        {"next Tuesday cannot be unlocked twice", "2027-01-09", Solve, "2027-01-12", "2027-01-12", false, 1, 3, 0},
        {"flown east: Wednesday already", "2027-01-13", Solve, "2027-01-13", "2027-01-13", true, 2, 3, 50},
        {"flown back west: Tuesday again", "2027-01-12", Solve, "2027-01-13", "2027-01-13", false, 2, 3, 0},
        {"and Tuesday's puzzle is only for fun", "2027-01-12", Solve, "2027-01-12", "2027-01-13", false, 2, 3, 0},
        {"the streak holds through the next day", "2027-01-14", See, "", "2027-01-14", false, 2, 3, 0},
        {"and ends the day after", "2027-01-15", See, "", "2027-01-15", false, 0, 3, 0},
    };
    DailyLedger ledger;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const int clock = D(r.clock);
        // Keeps its defaults on See rows, which is why those rows expect no count and no coins.
        DailyWin win;
        if (r.act == Solve)
            win = RecordWin(ledger, D(r.day), clock);
        else
            SeeClock(ledger, clock);
        // Asked after the action, so the ledger has already taken in this row's clock.
        const int today = Today(ledger, clock);
        EXPECT_EQ(DateText(today), r.today);
        EXPECT_EQ(win.Counted, r.counted);
        EXPECT_EQ(CurrentStreak(ledger, today), r.streak);
        // A See row has no win to compare, while the ledger may still hold a run, as when the
        // clock is set back to Wednesday and the streak stays 1.
        if (r.act == Solve) {
            EXPECT_EQ(win.Streak, r.streak);
        }
        EXPECT_EQ(LongestStreak(ledger), r.best);
        EXPECT_EQ(win.Coins, r.coins);
    }
    // Every counted date once, in order; nothing the clock did removed one.
    std::vector<int> expected;
    // Twelve rows solve something but six dates remain: the 7th and the 9th were played when today
    // was already later, and the other four wins repeated a counted date.
    for (const char* d : {"2027-01-04", "2027-01-05", "2027-01-06", "2027-01-08", "2027-01-12", "2027-01-13"})
        expected.push_back(D(d));
    EXPECT_EQ(ledger.Solved, expected);
}

TEST(DailyRules, WhichDaysCanBePlayed) {
    const int today = D("2027-01-02");
    EXPECT_EQ(KindOf(today, today), DayKind::Today);
    EXPECT_EQ(KindOf(D("2027-01-01"), today), DayKind::PastFun);
    EXPECT_EQ(KindOf(D("2026-12-01"), today), DayKind::PastFun);  // the month before, all of it
    // The window opens on the first of the previous month, 1 December here, so this date misses it
    // by one day.
    EXPECT_EQ(KindOf(D("2026-11-30"), today), DayKind::TooOld);
    EXPECT_EQ(KindOf(D("2027-01-03"), today), DayKind::Future);
}

TEST(DailyRules, StreakMilestonesPayOnTheDayTheyAreReached) {
    DailyLedger ledger;
    int day = D("2027-03-01"), total = 0;
    std::vector<int> paidOn;
    for (int i = 0; i < 30; ++i, ++day) {
        // The same number serves as puzzle date and clock, so every win is of today and extends
        // the run.
        DailyWin w = RecordWin(ledger, day, day);
        total += w.Coins;
        if (w.Coins > kDailyWinCoins) paidOn.push_back(w.Streak);
    }
    EXPECT_EQ(paidOn, (std::vector<int>{3, 7, 14, 30}));
    // With 50 coins a win, as in the table above, this is 1500 + 2500 = 4000.
    EXPECT_EQ(total, 30 * kDailyWinCoins + 100 + 300 + 600 + 1500);
}

TEST(DailyRules, ShareText) {
    const int day = D("2027-01-02");
    // The escapes spell the UTF-8 middle dot. A space must follow each one, because a hex escape
    // swallows any hex digits directly after it.
    EXPECT_EQ(ShareText(day, 14, 12, 0, 5), "Railfill daily 2027-01-02 \xC2\xB7 14 swipes (best 12) \xC2\xB7 no hint \xC2\xB7 streak 5");
    EXPECT_EQ(ShareText(day, 12, 12, 1, 1), "Railfill daily 2027-01-02 \xC2\xB7 12 swipes (best 12) \xC2\xB7 1 hint \xC2\xB7 streak 1");
    // A past date played for fun has no streak to show.
    EXPECT_EQ(ShareText(day, 20, 12, 3, 0), "Railfill daily 2027-01-02 \xC2\xB7 20 swipes (best 12) \xC2\xB7 3 hints");
}

TEST(LevelRecords, StarsAndBestsPerCase) {
    struct Case {
        int swipes, shortest, hints, stars;
    };
    // A hint leaves one star however short the win. Without hints, at or below the shortest count
    // gives three, so 11 against 12 still does, and anything longer gives two.
    const Case cases[] = {{12, 12, 0, 3}, {11, 12, 0, 3}, {13, 12, 0, 2}, {12, 12, 1, 1}, {30, 12, 2, 1}};
    for (const Case& c : cases) EXPECT_EQ(StarsFor(c.swipes, c.shortest, c.hints), c.stars) << c.swipes << "/" << c.hints;

    LevelRecordMap records;
    EXPECT_TRUE(FoldWin(records, 4, 20, 12, 2));                          // first win: one star
    EXPECT_TRUE(FoldWin(records, 4, 15, 12, 0));                          // better: two stars
    EXPECT_FALSE(FoldWin(records, 4, 25, 12, 3));                         // worse in every way
    // FoldWin returns whether the record improved; the 25-swipe win changed nothing, so this is
    // still the second win.
    EXPECT_EQ(records.at(4), (LevelRecord{15, 0, 2}));
    EXPECT_TRUE(FoldWin(records, 4, 12, 12, 0));
    EXPECT_EQ(records.at(4), (LevelRecord{12, 0, 3}));
    FoldWin(records, 9, 7, 7, 1);
    // Groups of four in ascending level order: level, swipes, hints, stars.
    EXPECT_EQ(EncodeRecords(records), (std::vector<int>{4, 12, 0, 3, 9, 7, 1, 1}));
    RecordTotals t = Totals(records);
    EXPECT_EQ(t.LevelsWon, 2);
    EXPECT_EQ(t.Stars, 4);
    EXPECT_EQ(t.ThreeStars, 1);
}

TEST(LevelRecords, DecodingLeavesOutWhatTheGameNeverWrites) {
    int dropped = 0;
    // Level 0, stars 4 and a negative count are not records; the tail is half a group.
    LevelRecordMap r = DecodeRecords({1, 9, 0, 3, 0, 5, 0, 2, 2, 5, 0, 4, 3, -1, 0, 1, 5, 8, 1, 1, 6, 6}, &dropped);
    EXPECT_EQ(r.size(), 2u);
    EXPECT_EQ(r.at(1), (LevelRecord{9, 0, 3}));
    EXPECT_EQ(r.at(5), (LevelRecord{8, 1, 1}));
    // Counts integers, not groups: three refused groups of four and a tail of two make 14 of the
    // 22 values.
    EXPECT_EQ(dropped, 14);
}
