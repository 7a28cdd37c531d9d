#pragma once
// What the player has achieved beyond the level number: each won level's best (stars), the
// daily puzzle's solved dates and streaks, and the hints used. Every value is bound to its own
// settings key and written through like the profile's ("DailySolved", "DailyStreak",
// "DailyBestStreak", "DailyLastDay", "DailyStarted", "LevelRecords", "HintsUsed"). The rules
// are in game/daily; this class only loads and stores what they decide. Reached through
// Game::Records().
#include <string>

#include "game/daily/DailyRules.h"
#include "game/daily/LevelRecords.h"
#include "game/player/IntAttrValue.h"
#include "game/player/IntListAttrValue.h"

namespace rf {

// The local date the wall clock shows, as a day number.
int ClockDay();

enum class DailyState { New, InPlay, Solved };
const char* DailyStateName(DailyState s);  // "new", "in play", "solved"

struct PlayerStats {
    int LevelsWon = 0;
    int Stars = 0;
    int DailiesSolved = 0;
    int CurrentStreak = 0;
    int LongestStreak = 0;
    int HintsUsed = 0;
};

class PlayerRecords {
public:
    PlayerRecords();

    IntListAttrValue DailySolved{"DailySolved", ""};
    IntAttrValue DailyStreak{"DailyStreak", 0, 0};          // copy of the run ending at the latest solve
    IntAttrValue DailyBestStreak{"DailyBestStreak", 0, 0};  // copy of the longest run
    IntAttrValue DailyLastDay{"DailyLastDay", 0};           // the latest local date seen
    IntAttrValue DailyStarted{"DailyStarted", 0};           // the date whose daily was last opened
    IntListAttrValue LevelRecords{"LevelRecords", ""};
    IntAttrValue HintsUsed{"HintsUsed", 0, 0};

    // Loads every value; the streak copies are rebuilt from the solved dates (they are only
    // copies: a kill between two writes cannot leave them out of step for long).
    void Init();

    daily::DailyLedger Ledger() const;
    // Stores the clock's date as the latest seen when it moved on (the game start, the daily
    // screen and every daily start and win call it). The queries below never write.
    void SeeClock(int clockDay = ClockDay());
    // Today by the rules: never before the latest date seen.
    int Today(int clockDay = ClockDay()) const;
    DailyState StateOf(int day) const;
    int CurrentStreak(int clockDay = ClockDay()) const;

    // The daily of `day` opened for play ("in play" until solved).
    void StartDaily(int day, int clockDay = ClockDay());
    // A win of `day`'s daily: a counted one is stored with its streak copies. With a balance,
    // the coins it pays are credited in the same write as the date, so a kill can neither lose
    // them nor let the date be paid twice.
    daily::DailyWin WinDaily(int day, int clockDay = ClockDay(), IntAttrValue* balance = nullptr);

    daily::LevelRecordMap Records() const;
    const daily::LevelRecord* RecordOf(int level) const;
    // Folds a won level into its record (stored when it improved).
    bool WinLevel(int level, int swipes, int shortest, int hints);
    void CountHint() { HintsUsed.SetValue(HintsUsed.Value() + 1); }

    PlayerStats Stats(int clockDay = ClockDay()) const;

private:
    void StoreStreakCopies();
    daily::LevelRecordMap m_records;
};

}  // namespace rf
