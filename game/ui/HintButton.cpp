#include "game/ui/HintButton.h"

#include "engine/log.h"
#include "engine/math.h"
#include "engine/tween/transform_tweens.h"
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
    // Fail throws, so a negative price never reaches the return; when called from Load it ends as
    // the built-in price. Zero passes and makes hints free.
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
    if (Button_) m_normalTint = Button_->colors.normalColor;
    if (CoinVideo) CoinVideo->SetActive(false);
    if (ShortOfCoins) ShortOfCoins->SetActive(false);
}

void HintButton::Update() {
    // Also not while the level's move graph is still being built (its first few frames), so a
    // hint always answers within the frame it is asked in.
    GamePlay* flow = GamePlay::Instance.Get();
    bool ready = flow && flow->Grid && flow->Grid->MovesReady() && !m_backingOut;
    if (!Button_) return;
    Button_->interactable = ready;  // short of coins too: the press is answered
    // Short of coins it looks as a button that cannot be pressed, though it answers a press.
    const bool afford = Game::User().Coins.Value() >= Price;
    Button_->colors.normalColor = afford ? m_normalTint : Button_->colors.disabledColor;
}

void HintButton::SayShortOfCoins() {
    // A shake of 10 units each way: less than the 12 between the hint and the coin counter.
    if (Button_) DOPunchPosition(Button_->transform(), Vec3{10, 0, 0}, 0.35f, 12, 1);
    if (ShortOfCoins) ShortOfCoins->SetActive(true);
    // Where a video can play, the coins for a hint are offered for one.
    const bool video = CoinVideo && screens::AdsOn() && screens::IsRewardedVideoReady(AdPlacement::CoinReward);
    if (CoinVideo) CoinVideo->SetActive(video);
    StopRoutine(m_shortOfCoins);
    m_shortOfCoins = StartRoutine(HideShortOfCoinsLater(video ? CoinVideoSeconds : ShortOfCoinsSeconds));
}

Routine HintButton::HideShortOfCoinsLater(float seconds) {
    co_await WaitSeconds{seconds};
    if (ShortOfCoins) ShortOfCoins->SetActive(false);
    if (CoinVideo) {
        if (SceneObject* label = CoinVideo->FindDescendant("Label"))
            if (auto* text = label->GetComponent<Text>()) text->text = "+" + std::to_string(Price);
        CoinVideo->SetActive(false);
    }
}

void HintButton::OnClickCoinVideo() {
    if (CoinVideo) CoinVideo->SetActive(false);
    if (ShortOfCoins) ShortOfCoins->SetActive(false);
    const int level = screens::CurrentLevel();
    if (GAWrapper* ga = screens::Analytics()) ga->PE_GoldClick(level, true);
    const int coins = Price;
    screens::ShowRewardedVideo(
        [coins](bool isReqSucc, bool isRewarded, Advertiser) {
            if (!isReqSucc || !isRewarded) return;
            IntAttrValue& balance = Game::User().Coins;
            balance.SetValue(SaturatingAdd(balance.Value(), coins));
        },
        AdPlacement::CoinReward);
}

Routine HintButton::BackOut(std::vector<Direction> swipes) {
    m_backingOut = true;
    for (Direction d : swipes) {
        GamePlay* flow = GamePlay::Instance.Get();
        if (!flow || !flow->Snake || !flow->IsGameState()) break;
        const bool horizontal = d == Direction::Left || d == Direction::Right;
        const int sign = d == Direction::Right || d == Direction::Top ? 1 : -1;
        flow->Snake->MoveSnake(horizontal, sign);
        co_await NextFrame{};
        while (GamePlay::Instance && GamePlay::Instance->Snake && GamePlay::Instance->Snake->IsMoving)
            co_await NextFrame{};
    }
    m_backingOut = false;
    // At the last decision: the way on from there.
    if (GamePlay* flow = GamePlay::Instance.Get()) {
        Hint next = NextHint(*flow);
        if (next.Swipe && HintArrow::Instance) HintArrow::Instance->Show(*next.Swipe);
    }
}

void HintButton::OnClickHint() {
    IntAttrValue& coins = Game::User().Coins;
    GamePlay* flow = GamePlay::Instance.Get();
    if (!flow || m_backingOut) return;
    if (coins.Value() < Price) {
        SayShortOfCoins();
        return;
    }
    // In a trap one press backs the train out to where a forward run still wins.
    if (TrapFinder* traps = flow->Traps(); traps && flow->Snake && !flow->Snake->IsMoving && flow->IsGameState()) {
        std::vector<Direction> out = traps->BackOut(traps->Graph()->Find(flow->Snake->State()));
        if (!out.empty()) {
            coins.SetValue(coins.Value() - Price);
            StartRoutine(BackOut(std::move(out)));
            if (GAWrapper* ga = screens::Analytics()) ga->DE_Hint(flow->CurrentLevel(), "backout");
            return;
        }
    }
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
