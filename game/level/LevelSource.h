#pragma once
// Where the level being played comes from: a level of the pack by its 1-based number, a layout
// made by the generator from a seed and a target difficulty, or a layout read from a file. A
// new way to get a level is a new kind here and a case in LoadLevelSource, not a new code path
// through the game flow.
#include <cstdint>
#include <string>

#include "game/level/LevelData.h"

namespace rf {

struct LevelSource {
    enum class Kind { Pack, Generated, File, Daily };
    Kind SourceKind = Kind::Pack;
    int Level = 1;           // Pack: the level number (wraps round the table)
    uint64_t Seed = 0;       // Generated
    int Target = 10;         // Generated: the difficulty aimed at
    std::string Path;        // File: a layouts file ({"Datas":[...]})
    int Index = 0;           // File: the layout inside it
    int Day = 0;             // Daily: the date as a day number (game/daily/CalendarDay.h)

    static LevelSource PackLevel(int levelNum);
    static LevelSource Generated(uint64_t seed, int targetDifficulty);
    static LevelSource FromFile(std::string path, int layoutIndex = 0);
    // The daily puzzle of a date, made from the date (game/level/tools/DailyPuzzle.h).
    static LevelSource Daily(int day);

    // "pack level 5", "generated seed 42 target 10", "file a.json #0", "daily 2027-01-02".
    std::string Describe() const;
    bool operator==(const LevelSource& o) const;
};

// A source resolved to its layout.
struct SourcedLevel {
    LevelData Layout;
    int LayoutIndex = -1;          // the pack's layout index; -1 for other sources
    GameTable::LevelData Record;   // the table record of a pack level; defaults otherwise
};

// Reads the file or runs the generator as the source asks; a pack level is picked from the
// table and layouts given. Throws LevelError (or JsonError for an unreadable file) saying what
// and where.
SourcedLevel LoadLevelSource(const LevelSource& source, const LevelTable_LevelDatas& table,
                             const LevelDatas& layouts);

}  // namespace rf
