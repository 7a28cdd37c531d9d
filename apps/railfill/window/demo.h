#pragma once
// The demo played where no window can be opened: the first levels of the pack
// won by their stored solutions through the real game, each move shown as a
// text board, a screenshot of every win written to a folder.
#include <iosfwd>
#include <string>

#include "apps/railfill/GameSession.h"

namespace rf {

struct DemoOptions {
    SessionOptions session;
    std::string folder;  // for the screenshots; empty: a new folder under the system's temporary one
    int levels = 3;
};

// The player's own data is left alone: unless --data is given, the demo keeps its progress in
// the screenshot folder. Returns 0 when every level was won.
int RunDemo(const DemoOptions& options, std::ostream& out, std::ostream& err);

}  // namespace rf
