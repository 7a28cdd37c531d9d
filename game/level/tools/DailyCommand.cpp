/*
 * Parses the date into a day number, makes that day's puzzle in one blocking run, then either
 * saves it as a one-level pack or prints its figures, board and winning moves.
 */
#include "game/level/tools/DailyCommand.h"

#include <exception>

#include "game/daily/CalendarDay.h"
#include "game/level/rules/Train.h"
#include "game/level/tools/Ascii.h"
#include "game/level/tools/DailyPuzzle.h"

namespace rf {

namespace {
// Monday must stay first: the same 0-based weekday also indexes the pack levels in
// DailyCurveLevel, so Sunday is 6 and follows level 236.
const char* const kWeekdays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
}  // namespace

int DailyCommand(const std::string& date, const std::string& dir, std::ostream& out, std::ostream& err) {
    std::optional<int> day = daily::ParseDateText(date);
    if (!day) {
        err << "error: the date must be a real date written YYYY-MM-DD, not '" << date << "'\n";
        return 2;
    }
    GeneratedLevel level;
    try {
        // Runs every slice before returning, and throws when even Monday's fallback recipe yields
        // nothing.
        level = MakeDailyPuzzle(*day);
    } catch (const std::exception& e) {
        err << "error: " << e.what() << "\n";
        return 1;
    }
    if (!dir.empty()) {
        try {
            DailyPack p = DailyPackOf(level, *day);
            SaveLevelPack(dir, p.Pack, p.Solutions);
        } catch (const std::exception& e) {
            err << "error: cannot write the pack to '" << dir << "': " << e.what() << "\n";
            // 2 rather than 1, because the puzzle was made and only saving it failed.
            return 2;
        }
        out << "wrote the daily of " << date << " to " << dir << "\n";
        return 0;
    }
    const int weekday = daily::Weekday(*day);
    const LevelModel& m = level.Model;
    out << "daily " << date << " (" << kWeekdays[weekday] << ", following pack level " << DailyCurveLevel(weekday)
        << "): " << level.Level.cols << "x" << level.Level.rows << ", shortest " << m.Shortest << ", decisions "
        << m.Decisions << ", traps " << m.Traps() << ", deep " << m.DeepTraps(3) << ", states " << m.States
        << ", difficulty " << level.Difficulty << ", candidates " << level.Candidates << "\n";
    out << DrawLevel(level.Level);
    // These moves come from Solve on the finished board, not from the random drive that shaped it.
    out << "moves (" << level.Solution.Moves.size() << "): " << MovesToText(level.Solution.Moves) << "\n";
    return 0;
}

}  // namespace rf
