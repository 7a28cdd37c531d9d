#pragma once
// `railfill levels ...`, independent of any front end:
//   check                 validate the pack and print a table of every layout
//   solve N               a shortest win for level N
//   show N                draw level N's layout with its shipped solution
//   generate [options]    make one layout (or, with --pack --out DIR, a whole pack)
// Every subcommand takes --levels DIR (default: the shipped assets); --help prints the usage.
// generate draws a progress bar on `err` only when `terminal` says err is a terminal.
// Exit codes: 0 fine, 1 a problem in the pack or an unwinnable level, 2 missing or malformed
// files or bad arguments.
#include <ostream>
#include <string>
#include <vector>

namespace rf {

int LevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  bool terminal = false);

}  // namespace rf
