// railfill: the game's one program. The first word picks what it does (CommandLine.h):
//   railfill play ...        the game headless, driven by a script (see PlayCommand.h)
//   railfill levels ...      level pack tools (LevelsCommand.h)
//   railfill icon SIZE FILE  the game's icon as a PNG
//   railfill                 the game in a window
// `railfill --help` and `railfill COMMAND --help` list every flag.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "apps/railfill/CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return rf::RunCommandLine(args, std::cout, std::cerr, ::isatty(STDERR_FILENO) != 0);
}
