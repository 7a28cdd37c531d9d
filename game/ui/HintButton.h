#pragma once
// The in-game hint: pressed, it shows the next swipe of a shortest way to a win from where the
// train stands (backing up included, so a trapped train is told which way to back out), for a
// price in coins read from an asset. A train stuck in a trap is backed out to its last decision in
// the one press. With too few coins a press shakes the button and says so, and costs nothing.
#include <optional>
#include <string>
#include <vector>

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
    Ref<SceneObject> ShortOfCoins;  // the short text a press without enough coins shows
    Ref<SceneObject> CoinVideo;     // beside it, where a video can play: a hint's coins for a video
    static constexpr float CoinVideoSeconds = 4.f;
    int Price = HintPrice::BuiltIn;
    static constexpr float ShortOfCoinsSeconds = 1.5f;

    void Awake() override;
    void Update() override;  // pressable once the level's moves are known
    void OnClickHint();
    void OnClickCoinVideo();

private:
    void SayShortOfCoins();
    Routine HideShortOfCoinsLater(float seconds);
    Routine BackOut(std::vector<Direction> swipes);
    RoutineHandle m_shortOfCoins;
    Color m_normalTint{1, 1, 1, 1};
    bool m_backingOut = false;
};

}  // namespace rf
