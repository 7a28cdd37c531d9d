#pragma once
// The strip over the top of the screen that shows the player's notices
// (engine/notice.h): hidden while there are none, redrawn only when they change, and kept
// below a notch (the safe area's top).
#include <cstdint>

#include "engine/engine.h"
#include "engine/ui/text.h"

namespace rf {

class NoticeBar : public Component {
public:
    Ref<SceneObject> Panel;  // shown while there is a notice
    Ref<Text> Lines;

    void Update() override;

private:
    uint64_t m_version = ~uint64_t{0};
};

}  // namespace rf
