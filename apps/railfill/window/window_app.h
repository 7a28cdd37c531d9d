#pragma once
// `railfill` with no command: the game in a desktop window, or, where no
// display can be opened, a short demo in the terminal; with --screenshot the start view as a
// PNG (no display needed). The flags are read by the one parser (CommandLine.h).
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

struct GameOptions {
    WindowOptions window;
    std::string screenshot;  // --screenshot FILE
    bool demo = false;       // --demo [DIR]
    std::string demoFolder;  // empty: a new folder under the system's temporary one
};

// The window, the screenshot or the demo.
int RunGame(const GameOptions& options, std::ostream& out, std::ostream& err);
// `railfill ARGS...` (CommandLine.h), for the tests.
int RunGame(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// True when there is a desktop session a window could open on (X11 or Wayland), or SDL has
// been told to use a video driver of its own.
bool HasDisplay();

}  // namespace rf
