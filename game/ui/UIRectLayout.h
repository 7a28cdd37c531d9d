#pragma once
// Keeps a top bar clear of a screen notch: on a notch device, a rectangle
// anchored to its parent's right edge has its top edge lowered by 44 units,
// once, when it wakes.
#include <functional>

#include "engine/engine.h"

namespace rf {

class UIRectLayout : public Component {
public:
    static constexpr float NotchInset = 44;

    // Whether the device has a notch; replaceable for tests and other devices.
    static std::function<bool()>& NotchCheck();

    void Awake() override;
};

}  // namespace rf
