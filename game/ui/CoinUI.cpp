/*
 * Shows the coin balance and follows it through the onChanged event of Coins. Start draws the
 * current value and subscribes, SetNum redraws text and background together, and OnDestroy
 * unsubscribes.
 */
#include "game/ui/CoinUI.h"

#include <algorithm>

#include "game/core/Game.h"
#include "game/player/User.h"
#include "game/ui/ScreenTools.h"

namespace rf {

float CoinUI::BgWidth(size_t characters) {
    // The base width already covers one character, so "1250" gives 110 + 3 * 22 = 176. A minus
    // sign counts as a character too.
    float extra = characters > 0 ? WidthPerDigit * static_cast<float>(characters - 1) : 0.f;
    return std::max(BaseWidth, BaseWidth + extra);
}

void CoinUI::Start() {
    IntAttrValue& coins = Game::User().Coins;
    SetNum(coins.Value());
    Ref<CoinUI> self(this);
    m_coinsHandler = coins.onChanged.Add([self](int value) {
        if (self) self->SetNum(value);
    });
    StopIconAnim();
}

void CoinUI::OnDestroy() {
    if (m_coinsHandler) Game::User().Coins.onChanged.Remove(m_coinsHandler);
    // Zero stands for no subscription, so a second call removes nothing.
    m_coinsHandler = 0;
}

void CoinUI::SetNum(int number) {
    std::string text = std::to_string(number);
    if (CoinNum) CoinNum->text = text;
    if (Bg) Bg->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, BgWidth(text.size()));
}

void CoinUI::PlayIconAnim() {
    if (Icon) screens::PlayFromStart(*Icon);
}

void CoinUI::PlayNumAnim() {
    if (Num) screens::PlayFromStart(*Num);
}

void CoinUI::StopIconAnim() {
    if (Icon) screens::StopAtStart(*Icon);
}

void CoinUI::StopNumAnim() {
    if (Num) screens::StopAtStart(*Num);
}

}  // namespace rf
