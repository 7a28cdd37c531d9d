#pragma once
// The difficulty model as text: the columns `railfill levels check` prints per layout and the
// full account `railfill levels solve N` gives of one level.
#include <string>

#include "game/level/tools/LevelModel.h"

namespace rf {

// Fixed-width columns: the header, and one row (dashes for a layout that cannot be won).
std::string ModelColumnsHeader();
std::string ModelColumns(const LevelModel& m, bool won);
// Every figure and the players' results, one per line.
std::string DescribeModel(const LevelModel& m);
// Hundredths as a decimal with two places, e.g. 1234 -> "12.34".
std::string Hundredths(int v);

}  // namespace rf
