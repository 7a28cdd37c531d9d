#pragma once
// The marker of a one-way piece: one arrow model per direction, exactly one shown.
#include <vector>

#include "engine/engine.h"

namespace rf {

class Arrow : public Component {
public:
    Ref<SceneObject> arrowContainer;
    std::vector<Ref<SceneObject>> arrows;  // indexed by Direction value: Top, Right, Bottom, Left
    Ref<SceneObject> fx;                   // shown when the train first passes
    int direction = 0;

    void Setup(int dir);
    void PlayFx();
    bool FxPlayed() const { return m_fxPlayed; }

private:
    bool m_fxPlayed = false;
};

}  // namespace rf
