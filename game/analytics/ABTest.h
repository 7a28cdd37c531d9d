#pragma once
// The A/B split of the interstitial after a won level, drawn once per install:
// variant A (UseALevel true) offers it behind the success screen's next button,
// variant B (false) right when the level is won. The first run's draw is stored
// under "AB_UseALevel" and wins over every later draw.
#include "game/player/BoolAttrValue.h"

namespace rf {

class ABTest {
public:
    static constexpr const char* Key = "AB_UseALevel";

    BoolAttrValue UseALevel{Key, false};

    // Reseeds the shared random generator from the clock's milliseconds (unless a run
    // seed is fixed), draws the default and loads the stored flag (which the draw
    // does not override).
    void Init();
};

}  // namespace rf
