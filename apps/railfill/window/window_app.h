#pragma once
// `railfill` with no command: the game in a desktop window, or, where no
// display can be opened, a short demo in the terminal.
//
//   railfill [flags]                     a window (the demo without a display)
//   railfill --screenshot FILE [flags]   the start view as a PNG, no display needed
//   railfill --demo [DIR] [flags]        the demo, screenshots in DIR
//   railfill --first-frame [flags]       open the window, show one frame and quit
//                                        (prints the time from start to that frame)
// flags: the runner's --data --levels --remote --ads --device --country --seed,
//        and --size WxH for the window's first size in points.
#include <iosfwd>
#include <string>
#include <vector>

#include "apps/railfill/GameSession.h"

namespace rf {

struct WindowOptions {
    SessionOptions session;
    int width = 450, height = 800;  // the window's first size, in points
    bool firstFrameOnly = false;
};

// Plays in a window until it is closed. Returns the exit status; `noDisplay` is set (and
// nothing has been started) when no window can be opened here.
int RunWindow(const WindowOptions& options, std::ostream& out, std::ostream& err, bool& noDisplay);

// The whole command: flags, then the window, the screenshot or the demo.
int RunGame(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// True when there is a desktop session a window could open on (X11 or Wayland), or SDL has
// been told to use a video driver of its own.
bool HasDisplay();

}  // namespace rf
