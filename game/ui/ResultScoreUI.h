#pragma once
// The fail popup's score widget: the score, the best score or a new-record mark.
#include "engine/engine.h"
#include "engine/ui/text.h"

namespace rf {

class ResultScoreUI : public Component {
public:
    Ref<Text> ScoreText;
    Ref<SceneObject> NewRecord;
    Ref<Text> BestScoreText;

    void Refresh();
};

}  // namespace rf
