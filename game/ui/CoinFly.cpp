/*
 * Splits a reward over a burst of coin pictures, flies them off one after another and credits a
 * share at each landing. Start finds the counter and hides the pictures, then FlyCoin shows them
 * and runs the burst clip. When the clip ends, one queue is filled with pictures and another with
 * shares, and each landing takes the front of both. An empty picture queue means the flight is
 * over, and the end event follows after a short delay.
 */
#include "game/ui/CoinFly.h"

#include <algorithm>

#include "engine/math.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/Game.h"
#include "game/player/Progress.h"
#include "game/player/User.h"
#include "game/ui/CoinUI.h"
#include "game/ui/ScreenServices.h"
#include "game/ui/UIManager.h"

namespace rf {

// Each coin but the last gets the whole-number quotient, and the last takes what remains: 10 over
// 4 coins gives 2, 2, 2, 4. A num below 1 or no coins gives an empty list.
std::vector<int> CoinFly::Shares(int num, int coinCount) {
    std::vector<int> shares;
    int per = std::max(1, coinCount > 0 ? num / coinCount : 1);
    int left = num;
    for (int i = 0; i < coinCount; ++i) {
        if (left < 1) continue;
        if (i == coinCount - 1) {
            shares.push_back(left);
        } else {
            // Holding back per for the last coin can make a middle share 0: 3 over 5 coins gives
            // 1, 1, 0, 0, 1.
            int d = std::min(per, left - per);
            shares.push_back(d);
            left -= d;
        }
    }
    return shares;
}

void CoinFly::Awake() {
    // The clip's end event and Invoke find these methods by name, so both are registered before a
    // flight can start.
    RegisterInvokable("OnCoinFlyAnimEnd", [this] { OnCoinFlyAnimEnd(); });
    RegisterInvokable("OnCoinFlyEnd", [this] { OnCoinFlyEnd(); });
}

void CoinFly::Start() {
    UIManager* ui = UIManager::Instance.Get();
    if (CreateCoinUi) {
        SceneObject* copy = ui && ui->Popup ? ui->CoinUiTemplate.Instantiate(ui->Popup.Get()) : nullptr;
        if (copy) {
            copy->transform().SetAsFirstSibling();
            copy->SetActive(true);
            copy->transform().SetAsLastSibling();
            m_coinui = copy->GetComponent<CoinUI>();
        } else {
            Log::Warning("CoinFly: no coin counter to copy; the coins land where they start");
        }
    } else if (ui && ui->CoinUi) {
        m_coinui = ui->CoinUi->GetComponent<CoinUI>();
    }
    if (FlyCoinsAnim) FlyCoinsAnim->Play("CoinFly", 0, 0);
    for (SceneObject* coin : CoinPictures()) coin->SetActive(false);
    // A disabled animator does not run the clip on to its end event; FlyCoin enables it again when
    // there is a reward to fly.
    if (FlyCoinsAnim) FlyCoinsAnim->SetEnabled(false);
}

std::vector<SceneObject*> CoinFly::CoinPictures() const {
    std::vector<SceneObject*> coins;
    if (!FlyCoinsAnim) return coins;
    for (auto& child : FlyCoinsAnim->gameObject().Children()) coins.push_back(child.get());
    return coins;
}

void CoinFly::FlyCoin(int num) {
    m_coins.clear();
    m_num = num;
    for (SceneObject* coin : CoinPictures()) coin->SetActive(true);
    if (FlyCoinsAnim) {
        FlyCoinsAnim->SetEnabled(true);
        FlyCoinsAnim->Play("CoinFly", 0, 0);
    }
}

void CoinFly::OnCoinFlyAnimEnd() {
    std::vector<SceneObject*> coins = CoinPictures();
    const int n = static_cast<int>(coins.size());
    std::vector<int> shares = Shares(m_num, n);
    m_coins.clear();
    // With m_num below 1 this queue stays empty; the pictures still fly and the end event still
    // comes, but nothing is credited.
    m_coinGets.assign(shares.begin(), shares.end());

    if (n == 0) {
        // A burst without pictures: credit everything at once so the flight still ends.
        Progress::CreditReward(m_num);
        m_coinGets.clear();
        // Both queues are empty here, so this call only plays the sound and schedules the end
        // event.
        OnOneCoinFlyEnd();
        return;
    }

    Ref<SceneObject> counterIcon;
    if (m_coinui && m_coinui->Icon) counterIcon = &m_coinui->Icon->gameObject();
    Ref<CoinFly> self(this);
    for (int i = 0; i < n; ++i) {
        SceneObject* coin = coins[static_cast<size_t>(i)];
        m_coins.emplace_back(coin);
        // Without a counter each coin's target is its own position, so the tween still completes
        // and credits its share on the same schedule.
        Vec3 target = counterIcon ? counterIcon->transform().position() : coin->transform().position();
        // Coin 3 starts at 0.15 s, fades from 0.35 s and lands at 0.45 s. Equal flight times with
        // growing delays make the coins land in queue order.
        float delay = StaggerSeconds * static_cast<float>(i);
        // The callback can run after this component is gone, so it holds a Ref and checks it
        // before the call.
        DOMove(coin->transform(), target, FlySeconds).SetDelay(delay).OnComplete([self] {
            if (self) self->OnOneCoinFlyEnd();
        });
        if (Image* picture = coin->GetComponent<Image>())
            DOFade(*picture, 0, FadeSeconds).SetEase(Ease::Linear).SetDelay(delay + FlySeconds - FadeSeconds);
    }
    // The tweens now own the coins' positions; a running clip could write over them.
    if (FlyCoinsAnim) FlyCoinsAnim->SetEnabled(false);
}

void CoinFly::OnOneCoinFlyEnd() {
    if (!m_coinGets.empty()) {
        int get = m_coinGets.front();
        m_coinGets.pop_front();
        // The share leaves the pending reward as it reaches the balance, in one write.
        Progress::CreditReward(get);
    }
    if (!m_coins.empty()) m_coins.pop_front();
    if (m_coins.empty()) {
        screens::PlaySound("coin_reward_open");
        Invoke("OnCoinFlyEnd", EndDelaySeconds);
    }
}

void CoinFly::Dismiss() {
    if (m_dismissed) return;
    m_dismissed = true;
    // Only a private counter copy is destroyed; the shared one taken from the UIManager stays for
    // the other screens.
    if (CreateCoinUi && m_coinui) world().Destroy(&m_coinui->gameObject());
}

}  // namespace rf
