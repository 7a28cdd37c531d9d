#pragma once
// The car-skin catalogue shipped as data (assets/skins/CarSkins.json):
//   {"Skins":[{"SkinId":1,"Template":"Car01","Icon":"CarIcon01","Path":"cars/Car01",
//              "Invaild":false,"IsUnlock":true}, ...]}
// SkinId, Template and Icon are required; the rest default to "" and false.
// Bad entries are skipped and reported, so the shop still gets every good one.
#include <string>
#include <vector>

#include "engine/json.h"
#include "game/player/CarSkinInfo.h"

namespace rf {

struct SkinCatalog {
    static constexpr const char* DefaultResourcePath = "skins/CarSkins";

    std::vector<CarSkinInfo> Skins;
    // One line per problem, naming the file and the entry.
    std::vector<std::string> Problems;

    // Reads a resource path; a missing or unreadable file gives an empty
    // catalogue and a problem. Problems are also logged as errors.
    static SkinCatalog Load(const std::string& resourcePath = DefaultResourcePath);
    static SkinCatalog FromJson(const Json& document, const std::string& fileLabel);
};

}  // namespace rf
