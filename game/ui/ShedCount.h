#pragma once
// The count of the cars waiting in the siding's shed ("x42"), standing on the shed's roof while
// the board is in view and the shed holds cars. It only reads the train.
#include <string>

#include "engine/engine.h"
#include "engine/ui/text.h"

namespace rf {

class ShedCount : public Component {
public:
    Ref<SceneObject> Pill;  // the count's backing, moved over the shed
    Ref<Text> Label;
    float RoofHeight = 1;   // how far the shed's roof stands above the track (depth units)

    static std::string CountText(int cars) { return "x" + std::to_string(cars); }

    void LateUpdate() override;

private:
    int m_shown = -1;
};

}  // namespace rf
