#pragma once
// One entry of the car-skin catalogue.
#include <string>

#include "engine/world.h"

namespace rf {

struct CarSkinInfo {
    int SkinId = 0;
    std::string Template;  // object template under "cars/"
    std::string Path;
    std::string Icon;  // picture under "CarSkinIcon/"
    bool Invaild = false;
    bool IsUnlock = false;

    // The icon's sprite name, "CarSkinIcon/" + Icon.
    std::string GetIconprite() const { return "CarSkinIcon/" + Icon; }
    // The car's object template, "cars/" + Template.
    ObjectTemplate GetTemplate() const { return ObjectTemplate{"cars/" + Template}; }
    void Init() {}
};

}  // namespace rf
