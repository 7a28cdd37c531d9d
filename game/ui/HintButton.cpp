#include "game/ui/HintButton.h"

#include "engine/log.h"
#include "engine/resources/resources.h"
#include "game/analytics/GAWrapper.h"
#include "game/core/Game.h"
#include "game/level/GamePlay.h"
#include "game/level/Grid.h"
#include "game/level/HintArrow.h"
#include "game/level/Snake.h"
#include "game/player/User.h"
#include "game/ui/GameScreen.h"
#include "game/ui/ScreenServices.h"

namespace rf {

int HintPrice::FromJson(const Json& document, const std::string& fileLabel) {
    JsonView root(document, fileLabel);
    int price = root["Price"].Int();
    if (price < 0) root["Price"].Fail("a price cannot be negative");
    return price;
}

int HintPrice::Load(const std::string& resourcePath) {
    try {
        std::string label;
        Json document = Resources::LoadJson(resourcePath, &label);
        return FromJson(document, label);
    } catch (const std::exception& e) {
        Log::Error(std::string("hint price: ") + e.what() + "; using " + std::to_string(BuiltIn) + " coins");
        return BuiltIn;
    }
}

Hint NextHint(GamePlay& flow) {
    if (!flow.IsStageReady() || flow.GameState != GameState::Gaming || !flow.Grid || !flow.Snake) return {};
    if (flow.Snake->IsMoving) return {};
    return flow.Grid->HintFor(flow.Snake->State());
}

void HintButton::Awake() {
    Price = HintPrice::Load();
    if (PriceText) PriceText->text = std::to_string(Price);
}

void HintButton::Update() {
    // Also not while the level's move graph is still being built (its first few frames), so a
    // hint always answers within the frame it is asked in.
    GamePlay* flow = GamePlay::Instance.Get();
    bool ready = flow && flow->Grid && flow->Grid->MovesReady();
    if (Button_) Button_->interactable = ready && Game::User().Coins.Value() >= Price;
}

void HintButton::OnClickHint() {
    IntAttrValue& coins = Game::User().Coins;
    GamePlay* flow = GamePlay::Instance.Get();
    if (!flow || coins.Value() < Price) return;
    Hint hint = NextHint(*flow);
    if (!hint.Any()) return;  // nothing to show: no charge
    coins.SetValue(coins.Value() - Price);
    flow->OnHintTaken();
    HintArrow* arrow = HintArrow::Instance.Get();
    if (hint.Swipe) {
        if (arrow) arrow->Show(*hint.Swipe);
    } else {
        if (arrow) arrow->ShowRestart();
        GameScreen* screen = gameObject().GetComponent<GameScreen>();
        if (screen && screen->BtnResset) screen->BtnResset->Play("Retry", 0, 0);
    }
    if (GAWrapper* ga = screens::Analytics()) ga->DE_Hint(flow->CurrentLevel(), hint.Swipe ? MoveName(*hint.Swipe) : "restart");
}

}  // namespace rf
