#pragma once
// Pictures of the level pack, drawn flat from above into PNG files:
//   railfill levels show N --png FILE [--levels DIR]   level N's layout with a key of the cell colours
//   railfill levels sheet FILE [--levels DIR]          every level in play order, numbered, with the
//                                                       difficulty curve under the thumbnails
// Exit codes follow `railfill levels`: 0 fine, 1 a level that cannot be selected, 2 files that
// cannot be read or written.
#include <ostream>

#include "apps/railfill/LevelsCommand.h"

namespace rf {

int LevelsShowPng(const LevelsArgs& a, std::ostream& out, std::ostream& err);  // a.level to a.png
int LevelsSheet(const LevelsArgs& a, std::ostream& out, std::ostream& err);    // to a.file

}  // namespace rf
