#pragma once
// `railfill play`: the real game without a window at a fixed 60 frames per second, driven by a
// script of player input. Exit status 0 when the script ran, 2 for a bad flag or script line.
// Script commands are listed in PlayScript.h; `settle` runs frames until the train has stood
// still for a few frames (at most 30 s of game time), so a script need not guess how long a
// swipe's run takes.
#include <iosfwd>
#include <string>
#include <vector>

namespace rf::play {

// args: everything after "play": --data DIR, --levels DIR, --remote DIR, --ads FILE,
// --device android|ios|desktop, --country CC, --seed N, --ads-log, and --do "SCRIPT" or --script FILE.
int PlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace rf::play
