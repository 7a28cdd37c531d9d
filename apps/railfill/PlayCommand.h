#pragma once
// `railfill play`: the real game without a window at a fixed 60 frames per second, driven by a
// script of player input. Exit status 0 when the script ran, 2 for a bad flag or script line.
#include <iosfwd>
#include <string>
#include <vector>

namespace rf::play {

// args: everything after "play": --data DIR, --levels DIR, --remote DIR, --ads FILE,
// --device android|ios|desktop, --country CC, --seed N, --ads-log, and --do "SCRIPT" or --script FILE.
int PlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace rf::play
