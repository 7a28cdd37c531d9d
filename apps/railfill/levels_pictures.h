#pragma once
// Pictures of the level pack, drawn flat from above into PNG files:
//   railfill levels show N --png FILE [--levels DIR]   level N's layout with a key of the cell colours
//   railfill levels sheet FILE [--levels DIR]          every level in play order, numbered, with the
//                                                       difficulty curve under the thumbnails
// Exit codes follow `railfill levels`: 0 fine, 1 a level that cannot be selected, 2 bad arguments or
// files that cannot be read or written.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace rf {

// args: everything after "levels". Empty when the arguments are not one of the two picture
// commands, so the caller hands them on to the text tools.
std::optional<int> LevelPicturesCommand(const std::vector<std::string>& args, std::ostream& out,
                                        std::ostream& err);

}  // namespace rf
