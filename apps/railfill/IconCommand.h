#pragma once
// railfill icon SIZE FILE: the game's icon as a SIZE × SIZE PNG (the web app's
// manifest and home-screen icons are made with it).
#include <iosfwd>
#include <string>
#include <vector>

namespace rf {

int IconCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace rf
