/*
 * Keeps the daily puzzle's results and each level's best in step with the settings store, while
 * the functions in daily decide what counts. For the daily, a ledger is put together from the
 * stored values, a rule function changes that copy, and the method writes back what differs. Level
 * records are decoded once by Init into m_records, which answers the queries and is encoded again
 * as a whole when a win improves it.
 */
#include "game/player/PlayerRecords.h"

#include "engine/log.h"
#include "engine/math.h"
#include "engine/settings/prefs.h"
#include "engine/time.h"
#include "game/daily/CalendarDay.h"

namespace rf {

int ClockDay() {
    const DateTime now = WallClock::Now();
    return daily::DayNumber({now.Year, now.Month, now.Day});
}

const char* DailyStateName(DailyState s) {
    switch (s) {
        case DailyState::New: return "new";
        case DailyState::InPlay: return "in play";
        case DailyState::Solved: return "solved";
    }
    return "new";
}

PlayerRecords::PlayerRecords() { Init(); }

void PlayerRecords::Init() {
    DailySolved.Init();
    DailyStreak.Init();
    DailyBestStreak.Init();
    DailyLastDay.Init();
    DailyStarted.Init();
    LevelRecords.Init();
    HintsUsed.Init();
    // Has to follow the loads above: the runs are worked out from the solved dates and compared
    // with the two loaded copies.
    StoreStreakCopies();
    int dropped = 0;
    m_records = daily::DecodeRecords(LevelRecords.Value(), &dropped);
    if (dropped > 0) {
        Log::Warning("LevelRecords: " + std::to_string(dropped) +
                     " stored numbers are not a level's record and were left out");
        // Writing back what was decoded removes the rejected numbers from the store as well.
        LevelRecords.SetValue(daily::EncodeRecords(m_records));
        LevelRecords.Save();
    }
}

daily::DailyLedger PlayerRecords::Ledger() const { return {DailySolved.Value(), DailyLastDay.Value()}; }

void PlayerRecords::SeeClock(int clockDay) {
    daily::DailyLedger ledger = Ledger();
    if (daily::SeeClock(ledger, clockDay)) DailyLastDay.SetValue(ledger.LastDay);
}

int PlayerRecords::Today(int clockDay) const { return daily::Today(Ledger(), clockDay); }

// Solved is tested first because winning does not clear DailyStarted: a day opened and then won
// matches both tests. Only one opened day is remembered, so opening another turns an unsolved
// earlier one back to New.
DailyState PlayerRecords::StateOf(int day) const {
    if (daily::IsSolved(Ledger(), day)) return DailyState::Solved;
    return DailyStarted.Value() == day ? DailyState::InPlay : DailyState::New;
}

int PlayerRecords::CurrentStreak(int clockDay) const { return daily::CurrentStreak(Ledger(), Today(clockDay)); }

void PlayerRecords::StartDaily(int day, int clockDay) {
    SeeClock(clockDay);
    // Reopening the same day causes no second write or event.
    if (DailyStarted.Value() != day) DailyStarted.SetValue(day);
}

daily::DailyWin PlayerRecords::WinDaily(int day, int clockDay, IntAttrValue* balance) {
    daily::DailyLedger ledger = Ledger();
    const int lastDay = ledger.LastDay;
    daily::DailyWin win = daily::RecordWin(ledger, day, clockDay);
    // Stored before the early return, because a win that does not count can still have moved the
    // latest date on.
    if (ledger.LastDay != lastDay) DailyLastDay.SetValue(ledger.LastDay);
    if (!win.Counted) return win;
    // The one write that counts the day (and pays it); the streaks are copies.
    if (balance) {
        const int coins = SaturatingAdd(balance->Value(), win.Coins);
        Prefs::SetTogether({{DailySolved.Name, IntListAttrValue::Format(ledger.Solved)}, {balance->Name, coins}});
        // The store already holds both values, so these two lines only bring memory into step and
        // raise the events, after the joint write.
        DailySolved.SetValue(ledger.Solved);
        balance->Adopt(coins);
    } else {
        // Without a balance no coins are credited here; the returned win still carries the amount.
        DailySolved.Add(day);
    }
    // Recomputed from DailySolved, so the new day must be in it by now.
    StoreStreakCopies();
    return win;
}

void PlayerRecords::StoreStreakCopies() {
    const daily::DailyLedger ledger = Ledger();
    const int run = daily::RunEndingAtLatest(ledger), best = daily::LongestStreak(ledger);
    if (DailyStreak.Value() != run) DailyStreak.SetValue(run);
    if (DailyBestStreak.Value() != best) DailyBestStreak.SetValue(best);
}

daily::LevelRecordMap PlayerRecords::Records() const { return m_records; }

// Null when the level has no record. The pointer leads into m_records, so it must not be kept
// across Init, which replaces the map.
const daily::LevelRecord* PlayerRecords::RecordOf(int level) const {
    auto it = m_records.find(level);
    return it == m_records.end() ? nullptr : &it->second;
}

bool PlayerRecords::WinLevel(int level, int swipes, int shortest, int hints) {
    if (!daily::FoldWin(m_records, level, swipes, shortest, hints)) return false;
    LevelRecords.SetValue(daily::EncodeRecords(m_records));
    LevelRecords.Save();
    return true;
}

// Both streaks are worked out from the solved dates, not read from the stored copies.
PlayerStats PlayerRecords::Stats(int clockDay) const {
    const daily::RecordTotals totals = daily::Totals(m_records);
    PlayerStats s;
    s.LevelsWon = totals.LevelsWon;
    s.Stars = totals.Stars;
    s.DailiesSolved = static_cast<int>(DailySolved.Value().size());
    s.CurrentStreak = CurrentStreak(clockDay);
    s.LongestStreak = daily::LongestStreak(Ledger());
    s.HintsUsed = HintsUsed.Value();
    return s;
}

}  // namespace rf
