// railfill: the game's one program. The first word picks what it does:
//   railfill play ...        the game headless, driven by a script (see PlayCommand.h)
//   railfill levels ...      level pack tools (pictures: see levels_pictures.h)
//   railfill icon SIZE FILE  the game's icon as a PNG
//   railfill                 the game in a window
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "apps/railfill/IconCommand.h"
#include "apps/railfill/PlayCommand.h"
#include "apps/railfill/levels_pictures.h"
#include "apps/railfill/window/window_app.h"
#include "game/level/tools/LevelsCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string first = args.empty() ? "" : args.front();
    std::vector<std::string> rest(args.empty() ? args.begin() : args.begin() + 1, args.end());
    if (first == "play") return rf::play::PlayCommand(rest, std::cout, std::cerr);
    if (first == "icon") return rf::IconCommand(rest, std::cout, std::cerr);
    if (first == "levels") {
        if (auto rc = rf::LevelPicturesCommand(rest, std::cout, std::cerr)) return *rc;
        return rf::LevelsCommand(rest, std::cout, std::cerr, ::isatty(STDERR_FILENO) != 0);
    }
    return rf::RunGame(args, std::cout, std::cerr);
}
