#pragma once
// The command line of `railfill`, read by one parser (CLI11) for every command:
//
//   railfill [flags]            the game in a window (window/window_app.h)
//   railfill play ...           the headless runner (PlayCommand.h)
//   railfill levels VERB ...    the level pack tools (LevelsCommand.h)
//   railfill icon SIZE FILE     the game's icon as a PNG (IconCommand.h)
//
// Every flag is declared and described once, in CommandLine.cpp; `--help` on any command prints
// them. An unknown flag or word is refused with the nearest known one as a suggestion, and a bad
// value with what is wrong: both exit with status 2. The commands themselves take their flags
// already parsed, as plain structs.
//
// Adding a flag: one add_option/add_flag line on its command in CommandLine.cpp, bound to a field
// of that command's options struct. Adding a `levels` verb: a function in LevelsCommand.h taking
// LevelsArgs, and one AddVerb block in CommandLine.cpp.
#include <iosfwd>
#include <string>
#include <vector>

namespace rf {

// args: the words after the program's name. `terminal`: standard error is a terminal (progress
// bars are drawn only there).
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   bool terminal = false);

// `railfill levels ARGS...`, for the tests and tools that drive the level tools directly.
int LevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  bool terminal = false);

// The nearest of `known` to `given` by edit distance, or empty when none is close enough to be
// what was meant.
std::string NearestName(const std::string& given, const std::vector<std::string>& known);

}  // namespace rf
