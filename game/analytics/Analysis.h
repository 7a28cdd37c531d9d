#pragma once
// Starts the game's analytics back-ends (here the social network's SDK) when it
// wakes, then marks analytics as ready for the rest of the game.
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "game/analytics/IAnalysis.h"

namespace rf {

class Analysis : public Component {
public:
    // The live component; the first one to wake wins, later copies destroy their object.
    static Analysis* Instance;

    std::vector<std::unique_ptr<IAnalysis>> list;

    void Awake() override;
    void OnDestroy() override;
    void Init();
};

}  // namespace rf
