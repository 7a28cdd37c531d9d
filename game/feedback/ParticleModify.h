#pragma once
// Tints a set of particle renderers with one colour.
#include <vector>

#include "engine/engine.h"
#include "engine/particles/particle_system.h"

namespace rf {

class ParticleModify : public Component {
public:
    std::vector<Ref<ParticleSystemRenderer>> PsrColorNeedSets;

    // Each renderer gets its own material copy, so objects that shared the
    // material before keep their colour.
    void SetColor(Color c) {
        for (auto& r : PsrColorNeedSets) {
            if (!r) continue;
            MaterialPtr own = r->material();
            own->color = c;
            r->SetMaterial(own);
        }
    }
};

}  // namespace rf
