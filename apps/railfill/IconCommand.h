#pragma once
// railfill icon SIZE FILE: the game's icon as a SIZE × SIZE PNG (the web app's
// manifest and home-screen icons are made with it). SIZE is checked by the parser
// (CommandLine.h): 16 to 1024 pixels.
#include <iosfwd>
#include <string>

namespace rf {

int IconCommand(int size, const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace rf
