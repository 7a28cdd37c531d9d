#pragma once
// The start-up scene's component: survives scene loads and loads "Main".
#include "engine/engine.h"

namespace rf {

class Launch : public Component {
public:
    static Ref<Launch> Instance;

    void Awake() override;
    void Start() override;
    void Close();
};

}  // namespace rf
