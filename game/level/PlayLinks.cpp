/*
 * Holds the one link table in a function static, made on first use.
 */
#include "game/level/PlayLinks.h"

namespace rf {

// Callers share this object by reference, so links set once are seen at every later call.
PlayLinks& PlayLinks::Get() {
    static PlayLinks links;
    return links;
}

void PlayLinks::Clear() {
    Get() = PlayLinks{};
}

}  // namespace rf
