#pragma once
// The shop's two price ladders, nine prices each, read from a settings asset:
//   {"Page1Costs":[100,...], "Page2Costs":[1000,...]}
// A missing or malformed asset is reported (file and JSON path) and the
// built-in ladders are used.
#include <string>
#include <vector>

#include "engine/json.h"

namespace rf {

struct ShopPrices {
    static constexpr const char* DefaultResourcePath = "ui/ShopPrices";
    static constexpr size_t LadderSize = 9;

    std::vector<int> Page1Costs;
    std::vector<int> Page2Costs;

    static ShopPrices BuiltIn();
    static ShopPrices Load(const std::string& resourcePath = DefaultResourcePath);
    // Throws JsonError naming the file and the JSON path of the first problem.
    static ShopPrices FromJson(const Json& document, const std::string& fileLabel);
};

}  // namespace rf
