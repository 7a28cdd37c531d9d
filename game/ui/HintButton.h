#pragma once
// The in-game hint: pressed, it shows the next swipe of a shortest way to a win from where the
// train stands (backing up included, so a trapped train is told which way to back out), for a
// price in coins read from an asset. With too few coins the button shows but cannot be pressed.
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/json.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/level/rules/MoveGraph.h"

namespace rf {

class GamePlay;

struct HintPrice {
    static constexpr const char* DefaultResourcePath = "ui/HintPrice";  // {"Price": 20}
    static constexpr int BuiltIn = 20;
    // A missing or malformed asset is reported (file and JSON path) and the built-in price used.
    static int Load(const std::string& resourcePath = DefaultResourcePath);
    // Throws JsonError naming the file and the JSON path of the problem.
    static int FromJson(const Json& document, const std::string& fileLabel);
};

// The hint for the level being played; none when no level takes input, the train is moving
// or the level is already won.
Hint NextHint(GamePlay& flow);

class HintButton : public Component {
public:
    Ref<rf::Button> Button_;
    Ref<Text> PriceText;
    int Price = HintPrice::BuiltIn;

    void Awake() override;
    void Update() override;  // pressable only with enough coins, once the level's moves are known
    void OnClickHint();
};

}  // namespace rf
