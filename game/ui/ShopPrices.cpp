/*
 * Reads the shop's two price ladders from an asset and checks them before use. The asset is taken
 * whole or not at all: one bad entry in either ladder throws out of FromJson, and Load then logs
 * the reason and returns the built-in prices for both.
 */
#include "game/ui/ShopPrices.h"

#include "engine/log.h"
#include "engine/resources/resources.h"

namespace rf {
namespace {
std::vector<int> ReadLadder(const JsonView& ladder) {
    if (!ladder.IsArray()) ladder.Fail("expected an array of " + std::to_string(ShopPrices::LadderSize) + " prices");
    if (ladder.Size() != ShopPrices::LadderSize)
        ladder.Fail("expected " + std::to_string(ShopPrices::LadderSize) + " prices, found " +
                    std::to_string(ladder.Size()));
    std::vector<int> prices;
    for (size_t i = 0; i < ladder.Size(); ++i) {
        int price = ladder[i].Int();
        // Fails on the element, not the ladder, so the error can point at the exact entry. Zero is
        // allowed.
        if (price < 0) ladder[i].Fail("a price cannot be negative");
        prices.push_back(price);
    }
    return prices;
}
}  // namespace

// These lists do not pass through ReadLadder, so their length must be kept equal to LadderSize by
// hand.
ShopPrices ShopPrices::BuiltIn() {
    return {{100, 200, 300, 400, 500, 600, 800, 1000, 1200},
            {1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000}};
}

ShopPrices ShopPrices::FromJson(const Json& document, const std::string& fileLabel) {
    JsonView root(document, fileLabel);
    ShopPrices prices;
    prices.Page1Costs = ReadLadder(root["Page1Costs"]);
    prices.Page2Costs = ReadLadder(root["Page2Costs"]);
    return prices;
}

ShopPrices ShopPrices::Load(const std::string& resourcePath) {
    try {
        std::string label;
        Json document = Resources::LoadJson(resourcePath, &label);
        return FromJson(document, label);
    } catch (const std::exception& e) {
        Log::Error(std::string("shop prices: ") + e.what() + "; using the built-in prices");
        return BuiltIn();
    }
}

}  // namespace rf
