/*
 * Forwards game actions to the GameAnalytics SDK as events with fixed names, and reads numbers
 * back from its remote values. The first component to wake becomes the shared instance, hands over
 * the currency and item type lists, starts the SDK, listens for remote updates and reports the A/B
 * variant. Remote settings share one path from text to integer that falls back to a default. The
 * key of a running rewarded-video timer is kept between start and stop, so that pausing the app
 * pauses the timer too.
 */
#include "game/analytics/GAWrapper.h"

#include <cctype>
#include <limits>

namespace rf {

GAWrapper* GAWrapper::Instance = nullptr;
bool GAWrapper::Inited = false;

namespace {
using Status = GAProgressionStatus;

std::string L(int level) {
    return std::to_string(level);
}

// The level goes last, as the third part: starting level 12 sends "game", "level", "12".
void Progression(Status status, const std::string& p1, const std::string& p2, int level) {
    GameAnalytics::NewProgressionEvent(status, p1, p2, L(level));
}

// For gains only; RE_ShopBuySkin, which spends, calls the SDK directly with Sink. The currency and
// item type must appear in the two lists at the end.
void Source(const std::string& currency, float amount, const std::string& itemType,
            const std::string& itemId) {
    GameAnalytics::NewResourceEvent(GAResourceFlowType::Source, currency, amount, itemType, itemId);
}

// A 32-bit decimal integer: optional sign, digits, white space around it allowed.
std::optional<int> ParseInt32(const std::string& text) {
    // i and end close in from both sides; what is left between them may hold one sign and then
    // digits only.
    size_t i = 0, end = text.size();
    // The cast is needed because isspace is undefined for negative char values, which non-ASCII
    // bytes can be.
    auto space = [&](size_t at) { return std::isspace(static_cast<unsigned char>(text[at])) != 0; };
    while (i < end && space(i)) ++i;
    while (end > i && space(end - 1)) --end;
    bool negative = false;
    // Steps past either sign; a second sign then fails the digit check.
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Empty text, blanks or a lone sign hold no number.
    if (i == end) return std::nullopt;
    int64_t value = 0;
    for (; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // The bound is one above the largest int because the sign is applied later: 2147483648
        // must get through to become -2147483648. Stopping here also keeps a long run of digits
        // from overflowing the 64-bit value.
        if (value > static_cast<int64_t>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    // With the sign applied, a positive 2147483648 is rejected while -2147483648 passes.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}
}  // namespace

// ---- start-up and housekeeping ----

void GAWrapper::Awake() {
    // A later copy leaves before it touches the SDK, so it adds no second listener and draws no
    // second A/B variant.
    if (Instance && Instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    world().DontDestroyOnLoad(&gameObject());
    Instance = this;

    AnalyticsSettings& settings = GameAnalytics::Settings();
    // Both lists are filled in before Initialize, so the SDK starts with the names that the
    // resource events use.
    settings.resourceCurrencies = ResourceCurrencies();
    settings.resourceItemTypes = ResourceItemTypes();
    GameAnalytics::Initialize();

    m_remoteListener = GameAnalytics::AddRemoteValuesListener(&GAWrapper::onCommandCenterUpdate);
    // Logs the state at wake-up as well, without waiting for an update from the SDK.
    onCommandCenterUpdate();

    InitABTest();
    // Set last, so whoever sees it true finds the A/B flag settled and its dimension sent.
    Inited = true;
}

void GAWrapper::OnDestroy() {
    // Keeps a destroyed duplicate from clearing the live instance and its flag.
    if (Instance != this) return;
    GameAnalytics::RemoveRemoteValuesListener(m_remoteListener);
    Instance = nullptr;
    Inited = false;
}

void GAWrapper::InitABTest() {
    ABTest = std::make_unique<rf::ABTest>();
    ABTest->Init();
    // Must follow Init, which settles the flag: true sends "level-a", false "level-b".
    GameAnalytics::SetCustomDimension01(ABTest->UseALevel.Value() ? "level-a" : "level-b");
}

void GAWrapper::OnApplicationPause(bool paused) {
    // No rewarded video is being timed, so there is no timer to pause or resume.
    if (!currentRewardedVideoPlacement) return;
    if (paused)
        GameAnalytics::PauseTimer(*currentRewardedVideoPlacement);
    else
        GameAnalytics::ResumeTimer(*currentRewardedVideoPlacement);
}

void GAWrapper::StartRewardTimer(const std::string& adid) {
    // Lets OnApplicationPause find this timer. A second start replaces the key, so pausing then
    // acts on the newer timer.
    currentRewardedVideoPlacement = adid;
    GameAnalytics::StartTimer(adid);
}

int64_t GAWrapper::StopRewardTimer(const std::string& adid) {
    int64_t elapsed = GameAnalytics::StopTimer(adid);
    // Cleared whichever adid was passed; from here on, pausing the app touches no timer.
    currentRewardedVideoPlacement.reset();
    return elapsed;
}

// Stores nothing: the getters ask the SDK on each read, so new values take effect without any work
// here.
void GAWrapper::onCommandCenterUpdate() {
    Log::Info("onCommandCenterUpdate");
    if (!GameAnalytics::IsRemoteValuesReady()) Log::Info("IsCommandCenterReady false");
}

// ---- remote values ----

int GAWrapper::GetRemoteInt(const std::string& key, int defaultValue) {
    // Not ready: the fallback text, which reads back as the default.
    return ParseInt32(GetRemoteString(key, std::to_string(defaultValue))).value_or(defaultValue);
}

std::string GAWrapper::GetRemoteString(const std::string& key, const std::string& defaultValue) {
    // Until the remote values are ready, the SDK is not asked for the key at all.
    if (!GameAnalytics::IsRemoteValuesReady()) return defaultValue;
    return GameAnalytics::GetRemoteValue(key, defaultValue);
}

// Text that is no integer reads as the default 1, so it leaves ads on; 2 or -1 count as on too.
bool GAWrapper::ShowAd() {
    return GetRemoteInt("show_ad", 1) != 0;
}
int GAWrapper::InterstitialStartLevel() {
    return GetRemoteInt("in_startlv", 3);
}
int GAWrapper::InterstitialRuler() {
    return GetRemoteInt("in_ruler", 0);
}
int GAWrapper::InterstitialLevel() {
    return GetRemoteInt("in_played", 1);
}
int GAWrapper::InterstitialInterval() {
    return GetRemoteInt("in_interval", 25);
}
// Stricter than ShowAd: 2 leaves the banner off, and so does unreadable text, which reads as 0.
bool GAWrapper::IsShowUIBanner() {
    return GetRemoteInt("banner", 0) == 1;
}
int GAWrapper::InterstitialOrderRuler() {
    return GetRemoteInt("in_order", 0);
}
int GAWrapper::ParkingPopStartLevel() {
    return GetRemoteInt("parking_lv", 1);
}
int GAWrapper::DoubleRewardStartLevel() {
    return GetRemoteInt("d_rw_lv", 1);
}

// ---- design events ----

void GAWrapper::DE_Enter() {
    GameAnalytics::NewDesignEvent("homepage:enter");
}
void GAWrapper::DE_Sound() {
    GameAnalytics::NewDesignEvent("homepage:set:sound");
}
void GAWrapper::DE_Vibrate() {
    GameAnalytics::NewDesignEvent("homepage:set:vibrate");
}
void GAWrapper::DE_Shop() {
    GameAnalytics::NewDesignEvent("homepage:shop");
}
void GAWrapper::DE_ShopRandom() {
    GameAnalytics::NewDesignEvent("homepage:shop:random");
}
// Skin 7 is sent as "homepage:shop:skin_7".
void GAWrapper::DE_ShopSelect(int id) {
    GameAnalytics::NewDesignEvent("homepage:shop:skin_" + L(id));
}
void GAWrapper::DE_Hint(int level, const std::string& hinted) {
    GameAnalytics::NewDesignEvent("gamepage:hint:" + L(level) + ":" + hinted);
}
void GAWrapper::DE_DailyStart(const std::string& date) {
    GameAnalytics::NewDesignEvent("daily:start:" + date);
}
void GAWrapper::DE_DailyWin(const std::string& date, int swipes) {
    GameAnalytics::NewDesignEvent("daily:win:" + date + ":" + L(swipes));
}
void GAWrapper::DE_LevelsReplay(int level) {
    GameAnalytics::NewDesignEvent("levels:replay:" + L(level));
}
void GAWrapper::DE_PushEnter() {
    GameAnalytics::NewDesignEvent("push:enter");
}
// The placeholders swap the argument order: 3 deaths on level 12 give
// "homePage:gamePage:repeat:repeat_12:3".
void GAWrapper::HomePageGamePageLevelRepeatDead(int level, int dead) {
    GameAnalytics::NewDesignEvent(Format("homePage:gamePage:repeat:repeat_{1}:{0}", {L(dead), L(level)}));
}
void GAWrapper::OnUserEnterMainPageClickButtonDesignEvent() {
    GameAnalytics::NewDesignEvent("homePage: enter");
}

// ---- progression events ----

void GAWrapper::OnProgressionStart(int levelNumber) {
    Progression(Status::Start, "game", "level", levelNumber);
}
void GAWrapper::OnProgressionComplete(int levelNumber) {
    Progression(Status::Complete, "game", "level", levelNumber);
}
void GAWrapper::OnProgressionFailScore(int levelNumber) {
    Progression(Status::Fail, "game", "level", levelNumber);
}
// Goes out under "resultPage", which keeps it apart from the completion of the level itself under
// "game".
void GAWrapper::OnProgressionClickNextLevel(int levelNumber) {
    Log::Info("next level:" + L(levelNumber));
    Progression(Status::Complete, "resultPage", "next level", levelNumber);
}
void GAWrapper::PE_ResetClick(int level) {
    Progression(Status::Complete, "continuePage", "replay", level);
}
// The count takes the second part: count 3 on level 12 sends "continuePage2", "3", "12".
void GAWrapper::PE_ResetClickCount(int level, int count) {
    Progression(Status::Complete, "continuePage2", L(count), level);
}
void GAWrapper::PE_UndoClick(int level) {
    Progression(Status::Complete, "continuePage3", "Undo", level);
}
// The flag changes only the second part, so both answers are grouped under "train_get", together
// with PE_SkinRewardTake.
void GAWrapper::PE_SkinRewardClick(bool b, int level) {
    Progression(Status::Complete, "train_get", b ? "rewardVideo" : "no", level);
}
void GAWrapper::PE_SkinRewardTake(int level) {
    Progression(Status::Complete, "train_get", "free", level);
}
// Sends two parts, with the level as the second. The Progression helper does not fit, since it
// sends three.
void GAWrapper::PE_SKinRewardGet(int level) {
    GameAnalytics::NewProgressionEvent(Status::Complete, "SkinGet_page", L(level));
}
// The revive events carry the status Fail, whichever way the flag goes.
void GAWrapper::PE_CoinReviveClick(bool b, int level) {
    Progression(Status::Fail, "continuePage", b ? "gold" : "no", level);
}
void GAWrapper::PE_VideoReviveClick(bool b, int level) {
    Progression(Status::Fail, "Continue_get", b ? "video" : "no", level);
}
void GAWrapper::PE_VideoRevive(int level) {
    Progression(Status::Fail, "ContinueGet_page", "life_video", level);
}
void GAWrapper::PE_SuccessPageInterstitialOnClickNext(int level) {
    Progression(Status::Complete, "ReplayPage", "carry", level);
}
void GAWrapper::PE_FailPageInterstitialOnClickRestart(int level) {
    Progression(Status::Fail, "ReplayPage2", "replay", level);
}
void GAWrapper::PE_DoubleCoinClick(bool b, int level) {
    Progression(Status::Complete, "mcoin_get", b ? "rewardVideo" : "no", level);
}
void GAWrapper::PE_TreasureClick(bool b, int level) {
    Progression(Status::Complete, "treasurePage", b ? "video" : "no", level);
}
void GAWrapper::PE_DoubleCoinGet(int level) {
    GameAnalytics::NewProgressionEvent(Status::Complete, "rewardVideo_page", L(level));
}
void GAWrapper::PE_TreasureGet(int level) {
    GameAnalytics::NewProgressionEvent(Status::Complete, "treasureGet_page", L(level));
}
// Shares "continuePage" and Fail with PE_CoinReviveClick; only the second part, "life_get", tells
// them apart.
void GAWrapper::PE_CoinReive(int level) {
    Progression(Status::Fail, "continuePage", "life_get", level);
}
void GAWrapper::PE_SkipClick(int level) {
    Progression(Status::Complete, "skip_get", "click", level);
}
void GAWrapper::PE_ParkClick(int level) {
    Progression(Status::Complete, "park_get", "click", level);
}
// The level comes first here, while the other click events with a flag take the flag first. int
// and bool convert to each other, so swapped arguments would still compile.
void GAWrapper::PE_GoldClick(int level, bool click) {
    Progression(Status::Complete, "gold_get", click ? "rewardVideo" : "no", level);
}
// Same first part and status as PE_SkipClick, which sends "click" where this sends "videoAd".
void GAWrapper::PE_Skip(int level) {
    Progression(Status::Complete, "skip_get", "videoAd", level);
}
void GAWrapper::PE_ReviveTimeClick(bool b, int level) {
    Progression(Status::Fail, "timePage", b ? "timevideo" : "no", level);
}
void GAWrapper::PE_ReviveTime(int level) {
    Progression(Status::Fail, "timevideo_Page", "time_video", level);
}
// "continuePage3" is also used by PE_UndoClick, but with Complete; the status and second part
// separate the two.
void GAWrapper::PE_ChallengeFail(int level, bool isTimeout) {
    Progression(Status::Fail, "continuePage3", isTimeout ? "time" : "bomb", level);
}

// ---- resource events ----

void GAWrapper::RE_VideoSkin() {
    Source("skin", 1, "Skin_get", "videoAd");
}
// The item type has a capital C, unlike the one in RE_CoinRevive and RE_TimeRevive; both spellings
// are listed in ResourceItemTypes.
void GAWrapper::RE_VideRevive() {
    Source("life", 1, "Continue", "videoAd");
}
void GAWrapper::RE_TimeRevive() {
    Source("time", 5, "continue", "videoAd");
}
// The one event that takes currency away. The cost is passed on with its sign unchanged, as Sink
// already gives the direction: skin 7 for 500 sends gold, 500, "skin", "skin_7".
void GAWrapper::RE_ShopBuySkin(int skinid, int cost) {
    GameAnalytics::NewResourceEvent(GAResourceFlowType::Sink, "gold", static_cast<float>(cost), "skin",
                                    "skin_" + L(skinid));
}
void GAWrapper::RE_VideoDoubleCoin() {
    Source("chance", 1, "bonus_coins", "videoAd");
}
void GAWrapper::RE_VideoTwoKey() {
    Source("key", 2, "key_get", "videoAd");
}
void GAWrapper::RE_ShopVideoSkin() {
    Source("skin", 1, "skin_get", "ramdom_video");
}
void GAWrapper::RE_CoinRevive() {
    Source("life", 1, "continue", "gold");
}
void GAWrapper::RE_VideoSkip() {
    Source("skip", 1, "skip_get", "videoAd");
}

void GAWrapper::NewBusinessEvent(const std::string&, int, const std::string&, const std::string&,
                                 const std::string&, const std::string&, const std::string&) {}
void GAWrapper::NewBusinessEvent(const std::string&, int, const std::string&, const std::string&,
                                 const std::string&, const std::string&) {}

// ---- mapping ----

GAAdType GAWrapper::GetGAADType(AdType type) {
    switch (type) {
        case AdType::Banner:
            return GAAdType::Banner;
        case AdType::Interstitial:
            return GAAdType::Interstitial;
        case AdType::RewardedVideo:
            return GAAdType::RewardedVideo;
    }
    // Reached by a value outside the three cases, such as a type added to the enum without a case
    // here.
    return GAAdType::Undefined;
}

std::string GAWrapper::GetAdName(Advertiser ad) {
    switch (ad) {
        case Advertiser::AdMob:
            return "admob";
        case Advertiser::FBAd:
            return "fb ads";
        case Advertiser::UnityAd:
            return "unity ads";
    }
    return "unknown";
}

// Neither the error text nor the network is looked at, so callers cannot tell errors apart by the
// result.
GAAdError GAWrapper::getLatestAdError(const std::string&, Advertiser) {
    return GAAdError::Unknown;
}

// A currency used in a new resource event has to be added here with the same spelling. The list is
// built on the first call and lives until the program ends, so the reference stays valid.
const std::vector<std::string>& GAWrapper::ResourceCurrencies() {
    static const std::vector<std::string> currencies = {"skin",   "life", "time", "gold",
                                                        "chance", "key",  "skip"};
    return currencies;
}

// Entries that differ only in case are separate types: "Skin_get" belongs to RE_VideoSkin and
// "skin_get" to RE_ShopVideoSkin, so merging them would leave one event with an unlisted type.
const std::vector<std::string>& GAWrapper::ResourceItemTypes() {
    static const std::vector<std::string> itemTypes = {"Skin_get",    "Continue", "continue", "skin",
                                                       "bonus_coins", "key_get",  "skin_get", "skip_get"};
    return itemTypes;
}

}  // namespace rf
