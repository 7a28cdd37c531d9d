/*
 * Writes the coin balance as short text and fits the background to it. Start shows the current
 * balance and then subscribes to changes, so the first value and later ones take the same path
 * through SetNum. The subscription lasts until OnDestroy removes it.
 */
#include "game/ui/CoinUI.h"

#include <algorithm>

#include "game/core/Game.h"
#include "game/player/User.h"
#include "game/ui/ScreenTools.h"

namespace rf {

float CoinUI::BgWidth(size_t characters) {
    // The base width already holds one character: one gives 110, four give 110 + 3 * 22 = 176.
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
    // A handler of 0 means Start never subscribed, so there is nothing to remove.
    if (m_coinsHandler) Game::User().Coins.onChanged.Remove(m_coinsHandler);
    m_coinsHandler = 0;
}

std::string CoinUI::CounterText(int number) {
    if (number < 10'000) return std::to_string(number);
    struct Unit {
        int size;
        const char* name;
    };
    // Units run from largest to smallest, so the first that fits is used. 1,234,567 gives whole 1
    // and tenth 234,567 / 100,000 = 2, written "1.2M"; 999,999 gives "999K", since integer
    // division drops the rest.
    for (Unit u : {Unit{1'000'000'000, "B"}, Unit{1'000'000, "M"}, Unit{1'000, "K"}}) {
        if (number < u.size) continue;
        const int whole = number / u.size;
        if (whole >= 10) return std::to_string(whole) + u.name;
        const int tenth = (number % u.size) / (u.size / 10);
        return std::to_string(whole) + "." + std::to_string(tenth) + u.name;
    }
    return std::to_string(number);
}

void CoinUI::SetNum(int number) {
    std::string text = CounterText(number);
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
