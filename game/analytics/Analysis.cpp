#include "game/analytics/Analysis.h"

#include "game/analytics/FBWrapper.h"
#include "game/core/Game.h"

namespace rf {

Analysis* Analysis::Instance = nullptr;

void Analysis::Awake() {
    if (Instance && Instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    world().DontDestroyOnLoad(&gameObject());
    Instance = this;
    Init();
}

void Analysis::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Analysis::Init() {
    list.push_back(std::make_unique<FBWrapper>());
    for (auto& backEnd : list) backEnd->Init();
    // Set whatever the back-ends made of it; their own start-up may still be under way.
    Game::IsAnalysisInited = true;
}

}  // namespace rf
