#pragma once
// Keeps the bottom banner alive: asks for one three seconds after start (when
// the remote switch "show_ad" is on), asks again half a second after every
// failure, and refreshes a banner served by the UnityAd network after 40 s.
#include "engine/engine.h"
#include "game/ads/AdTypes.h"

namespace rf {

class BannerAd : public Component {
public:
    static BannerAd* Instance;

    void Require();
    void Callback(bool succ, bool reward, rf::Advertiser ad);
    void RefreshUnityBanner();
    bool IsRequiring() const { return m_isRequiring; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool m_isRequiring = false;
};

}  // namespace rf
