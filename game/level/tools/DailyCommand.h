#pragma once
// `railfill levels daily DATE [--out DIR]`: that date's daily puzzle. Alone it prints the
// puzzle's figures and its board; with --out it writes it as a one-level pack in the pack's own
// files (table, layout and stored shortest win), which `--levels DIR` can then play.
// Exit codes: 0 fine, 1 no puzzle could be made, 2 a bad date or an unwritable folder.
#include <ostream>
#include <string>

namespace rf {

// `dir` empty: print the figures.
int DailyCommand(const std::string& date, const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace rf
