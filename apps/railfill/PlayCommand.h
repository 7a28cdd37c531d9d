#pragma once
// `railfill play`: the real game without a window at a fixed 60 frames per second, driven by a
// script of player input. Exit status 0 when the script ran, 2 for a bad script line. The flags
// are read by the one parser (CommandLine.h).
// Script commands are listed in PlayScript.h; `settle` runs frames until the train has stood
// still for a few frames (at most 30 s of game time), so a script need not guess how long a
// swipe's run takes.
#include <iosfwd>
#include <string>

#include "apps/railfill/GameSession.h"

namespace rf::play {

struct PlayOptions {
    SessionOptions session;
    std::string inlineScript;  // --do "cmd; cmd"
    std::string scriptFile;    // --script FILE (wins when given)
    bool adsLog = false;       // the ad subsystem's "[ads]" lines, echoed on the console
};

int PlayCommand(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace rf::play
