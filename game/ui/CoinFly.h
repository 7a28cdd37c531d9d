#pragma once
// The coin flight: a burst of coin pictures that fly to the coin counter and
// credit the reward coin by coin as they land. Its animator carries the burst
// clip "CoinFly", whose end event calls OnCoinFlyAnimEnd; each child of the
// animator's object is one coin picture.
#include <deque>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "game/framework/MulticastEvent.h"

namespace rf {

class CoinUI;

class CoinFly : public Component {
public:
    static constexpr float FlySeconds = 0.3f;
    static constexpr float StaggerSeconds = 0.05f;
    static constexpr float FadeSeconds = 0.1f;
    static constexpr float EndDelaySeconds = 0.1f;

    bool CreateCoinUi = true;  // fly to a private copy of the coin counter, drawn above the popups
    Ref<Animator> FlyCoinsAnim;
    MulticastEvent<> onCoinFlyEnd;

    void Awake() override;
    void Start() override;

    void FlyCoin(int num);
    void OnCoinFlyAnimEnd();
    void OnOneCoinFlyEnd();
    void OnCoinFlyEnd() { onCoinFlyEnd.Invoke(); }
    void Dismiss();

    // How many coins each of `coinCount` landing coins credits, in order; the shares add up to `num`.
    static std::vector<int> Shares(int num, int coinCount);

    CoinUI* Counter() const { return m_coinui.Get(); }

private:
    std::vector<SceneObject*> CoinPictures() const;

    Ref<CoinUI> m_coinui;
    int m_num = 0;
    std::deque<Ref<SceneObject>> m_coins;
    std::deque<int> m_coinGets;
    bool m_dismissed = false;
};

}  // namespace rf
