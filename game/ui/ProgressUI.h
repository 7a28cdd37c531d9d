#pragma once
// The fail popup's progress widget: the current and next level numbers, a
// bar and a "completed" or "cleared" line.
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace rf {

class ProgressUI : public Component {
public:
    Ref<Text> CurrLevelNum1;
    Ref<Text> CurrLevelNum2;
    Ref<Text> NextLevelNum1;
    Ref<Text> NextLevelNum2;
    Ref<Image> ProgressBar;
    Vec2 ProgressBarRange{0, 1};  // the fill at progress 0 (x) and at progress 1 (y)
    Ref<Text> CompletedText;
    Ref<Text> CleardText;

    void SetLevel(int level);
    void SetProgresss(float progress);
    void RefreshResultUI(bool cleared);
};

}  // namespace rf
