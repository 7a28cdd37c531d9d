#pragma once
// The coin counter: the balance in a pill-shaped background that widens with
// the number of digits.
#include <string>

#include "engine/animation/animation.h"
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace rf {

class CoinUI : public Component {
public:
    static constexpr float BaseWidth = 110;
    static constexpr float WidthPerDigit = 22;
    // CounterText never writes more: the counter's box (its root) is the background at this width,
    // so what lies beside it is clear of the counter at any balance.
    static constexpr size_t MaxCharacters = 4;

    Ref<Animation> Icon;
    Ref<Animation> Num;
    Ref<Text> CoinNum;
    Ref<RectTransform> Bg;

    void Start() override;
    void OnDestroy() override;

    void SetNum(int number);
    void PlayIconAnim();
    void PlayNumAnim();
    void StopIconAnim();
    void StopNumAnim();

    // The background width for a balance written with this many characters.
    static float BgWidth(size_t characters);
    // The balance as the counter writes it: in decimal up to 9999; above, in at most four
    // characters, rounded down so it never shows more than there is ("12K", "1.2M", "2.1B"),
    // so the counter keeps to one line and its four-digit width whatever the balance.
    static std::string CounterText(int number);

private:
    int m_coinsHandler = 0;
};

}  // namespace rf
