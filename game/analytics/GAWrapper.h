#pragma once
// The game's analytics facade. Screens and the game flow call one named
// operation per player action and the facade sends it as one analytics event
// with fixed strings (prefixes: DE_ design, PE_ progression, RE_ resource). It
// also reads the remote values that pace ads and the banner, times rewarded
// videos for the ad adapters, and starts the A/B test and reports its variant.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/ads/AdTypes.h"
#include "game/analytics/ABTest.h"
#include "sdk/analytics/GameAnalytics.h"

namespace rf {

class GAWrapper : public Component {
public:
    // The live facade; the first one to wake wins, later copies destroy their object.
    static GAWrapper* Instance;
    // True once the live facade's wake-up has finished.
    static bool Inited;

    std::unique_ptr<rf::ABTest> ABTest;
    // The key of the rewarded-video timer now running; empty when none runs.
    std::optional<std::string> currentRewardedVideoPlacement;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Rewarded-video timing for the ad adapters; the elapsed time is the SDK's (milliseconds).
    void StartRewardTimer(const std::string& adid);
    int64_t StopRewardTimer(const std::string& adid);

    // Remote values; each read asks the SDK again.
    static bool ShowAd();                 // "show_ad" != 0, default 1
    static int InterstitialStartLevel();  // "in_startlv", default 3
    static int InterstitialRuler();       // "in_ruler": 0 by time, other by levels; default 0
    static int InterstitialLevel();       // "in_played", default 1
    static int InterstitialInterval();    // "in_interval" seconds, default 25
    static bool IsShowUIBanner();         // "banner" == 1, default 0
    static int InterstitialOrderRuler();  // "in_order", default 0
    static int ParkingPopStartLevel();    // "parking_lv", default 1
    static int DoubleRewardStartLevel();  // "d_rw_lv", default 1

    // Run at wake-up and whenever the SDK reports updated remote values.
    static void onCommandCenterUpdate();

    // Design events.
    void DE_Enter();
    void DE_Sound();
    void DE_Vibrate();
    void DE_Shop();
    void DE_ShopRandom();
    void DE_ShopSelect(int id);
    void DE_PushEnter();
    // A hint bought on a level: "gamepage:hint:<level>:<up|right|down|left|restart>".
    void DE_Hint(int level, const std::string& hinted);
    // The daily puzzle of a date ("YYYY-MM-DD") opened and won: "daily:start:<date>",
    // "daily:win:<date>:<swipes>"; a won level played again: "levels:replay:<level>".
    void DE_DailyStart(const std::string& date);
    void DE_DailyWin(const std::string& date, int swipes);
    void DE_LevelsReplay(int level);
    void HomePageGamePageLevelRepeatDead(int level, int dead);
    void OnUserEnterMainPageClickButtonDesignEvent();

    // Progression events.
    void OnProgressionStart(int levelNumber);
    void OnProgressionComplete(int levelNumber);
    void OnProgressionFailScore(int levelNumber);
    void OnProgressionClickNextLevel(int levelNumber);
    void PE_ResetClick(int level);
    void PE_ResetClickCount(int level, int count);
    void PE_UndoClick(int level);
    void PE_SkinRewardClick(bool b, int level);
    void PE_SKinRewardGet(int level);
    // The train look taken without a video (ads off): "train_get:free:<level>".
    void PE_SkinRewardTake(int level);
    void PE_CoinReviveClick(bool b, int level);
    void PE_VideoReviveClick(bool b, int level);
    void PE_VideoRevive(int level);
    void PE_SuccessPageInterstitialOnClickNext(int level);
    void PE_FailPageInterstitialOnClickRestart(int level);
    void PE_DoubleCoinClick(bool b, int level);
    void PE_TreasureClick(bool b, int level);
    void PE_DoubleCoinGet(int level);
    void PE_TreasureGet(int level);
    void PE_CoinReive(int level);
    void PE_SkipClick(int level);
    void PE_ParkClick(int level);
    void PE_GoldClick(int level, bool click);
    void PE_Skip(int level);
    void PE_ReviveTimeClick(bool b, int level);
    void PE_ReviveTime(int level);
    void PE_ChallengeFail(int level, bool isTimeout);

    // Resource events.
    void RE_VideoSkin();
    void RE_VideRevive();
    void RE_TimeRevive();
    void RE_ShopBuySkin(int skinid, int cost);
    void RE_VideoDoubleCoin();
    void RE_VideoTwoKey();
    void RE_ShopVideoSkin();
    void RE_CoinRevive();
    void RE_VideoSkip();

    // Purchases are not reported by this game; both accept their arguments and send nothing.
    void NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                          const std::string& productId, const std::string& cardType,
                          const std::string& receipt, const std::string& signature);
    void NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                          const std::string& productId, const std::string& cardType,
                          const std::string& receipt);

    // Mapping of the game's ad vocabulary to the SDK's.
    static GAAdType GetGAADType(AdType type);
    static std::string GetAdName(Advertiser ad);
    static GAAdError getLatestAdError(const std::string& error, Advertiser ad);

    // The currencies and item types the SDK must accept for the resource events above.
    static const std::vector<std::string>& ResourceCurrencies();
    static const std::vector<std::string>& ResourceItemTypes();

private:
    static int GetRemoteInt(const std::string& key, int defaultValue);
    static std::string GetRemoteString(const std::string& key, const std::string& defaultValue);
    void InitABTest();

    int m_remoteListener = 0;
};

}  // namespace rf
