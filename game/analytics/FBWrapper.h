#pragma once
// The social network's SDK as an analytics back-end: started once, then it
// reports an app activation.
#include "game/analytics/IAnalysis.h"

namespace rf {

class FBWrapper : public IAnalysis {
public:
    void Init() override;

private:
    static void FB_InitCallback();
    // The game is neither paused nor resumed around the SDK's own screens.
    static void FB_OnHideGame(bool isGameShown);
};

}  // namespace rf
