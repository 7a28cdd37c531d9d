/*
 * Answers requests for banners, interstitials and rewarded videos by walking a configured order of
 * networks. Init creates the adapters and then builds the orders: ParseCfg turns an order text
 * into the scratch list m_tmp, Filtered drops the networks disabled for that ad type, and the
 * result is the list that tasks walk. A show call rereads its order first, then StartTask keeps
 * the new task in m_tasks until OnTaskCompleted removes it. CanPlayInterstitial is a separate
 * check that ShowInterstitial does not make itself.
 */
#include "game/ads/Ads.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "game/ads/AdMob.h"
#include "game/ads/AdsEnvironment.h"
#include "game/ads/FBAd.h"
#include "game/ads/Logger.h"
#include "game/ads/ToastMessage.h"
#include "game/ads/UIBanner.h"
#include "game/ads/UnityAd.h"
#include "sdk/ads/AdSandbox.h"

namespace rf {

Ads* Ads::Instance = nullptr;
float Ads::BannerHeight = 50;
float Ads::BannerTopMargin = 10;
float Ads::BannerBottomMargin = 10;

namespace {

bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

bool Contains(const std::vector<Advertiser>& list, Advertiser ad) {
    return std::find(list.begin(), list.end(), ad) != list.end();
}

// A decimal 32-bit integer with an optional sign and surrounding white space.
bool ParseInt(const std::string& text, long long& out) {
    size_t i = 0, end = text.size();
    while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == end) return false;
    long long v = 0;
    for (; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        v = v * 10 + (text[i] - '0');
        // Stopping here keeps v far from overflow however many digits follow. The bound is one
        // above INT_MAX so that "-2147483648" gets through; the same digits without the minus are
        // refused by the range check below.
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
    }
    v = negative ? -v : v;
    if (v > INT_MAX || v < INT_MIN) return false;
    out = v;
    return true;
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return pieces;
}

}  // namespace

Ads::Ads() : Ads(Setup{}) {}

// Members are initialised in the order the class declares them, and m_setup comes after the lists.
// Were it declared earlier, the lists would be copied from a moved-from setup.
Ads::Ads(Setup setup)
    : adDisabled(setup.adDisabled),
      bannerDisabled(setup.bannerDisabled),
      interstitialDisabled(setup.interstitialDisabled),
      rewardedVideoDisabled(setup.rewardedVideoDisabled),
      rewardedVideoPlacements(setup.rewardedVideoPlacements),
      m_setup(std::move(setup)) {}

void Ads::Awake() {
    if (Instance && Instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    Instance = this;
    world().DontDestroyOnLoad(&gameObject());
    Init();
}

void Ads::OnDestroy() {
    if (Instance != this) return;
    for (auto& ad : m_ads) ad->OnDestroy();
    Instance = nullptr;
}

void Ads::Init() {
    ToastMessage::Prepare();
    AdsEnvironment::Current().InitRemoteConfig();
    // Orders and live tasks may still name earlier adapters: keep them alive.
    for (auto& ad : m_ads) m_retired.push_back(std::move(ad));
    m_ads.clear();
    std::vector<std::unique_ptr<AdBase>> made;
    if (m_setup.makeAdapters) {
        made = m_setup.makeAdapters();
    } else {
        made.push_back(std::make_unique<AdMob>());
        made.push_back(std::make_unique<FBAd>());
        made.push_back(std::make_unique<UnityAd>());
    }
    for (auto& ad : made) {
        if (!ad || Contains(adDisabled, ad->Advertiser())) continue;
        m_ads.push_back(std::move(ad));
        AdBase* added = m_ads.back().get();
        added->InitSdkParams();
        StartRoutine(added->Init());
    }
    // The orders come after the adapters, because ParseCfg drops an entry whose network is not in
    // m_ads.
    SortBanner();
    SortInterstitial();
    SortRewardedVideo();
    InitControl();
}

// The level lies far below real ones so that the level rule passes at once: at level 3 with a gap
// of 1, 3 - (-100) = 103 > 0. The time rule instead makes the first interstitial wait a full
// interval.
void Ads::InitControl() {
    m_lastInterstitialTime = WallClock::NowMs();
    m_lastInterstitialLevel = -100;
}

// ---- network orders ----

const std::vector<AdShow>& Ads::ParseCfg(const std::string& cs) {
    m_tmp.clear();
    for (std::string piece : SplitAtCommas(cs)) {
        if (piece.empty()) continue;
        std::transform(piece.begin(), piece.end(), piece.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        rf::Advertiser network;
        switch (piece[0]) {
            case 'a':
                network = rf::Advertiser::AdMob;
                break;
            case 'f':
                network = rf::Advertiser::FBAd;
                break;
            case 'u':
                network = rf::Advertiser::UnityAd;
                break;
            default:
                continue;
        }
        long long n = 0;
        int idIdx = 0;
        // Ids are written from 1 and stored from 0, so "a2" gives 1. A missing or unreadable
        // number, or one below 1, gives 0: "u", "ux" and "a0" all mean the first id.
        if (ParseInt(piece.substr(1), n) && n - 1 >= 0) idIdx = static_cast<int>(n - 1);
        auto adapter =
            std::find_if(m_ads.begin(), m_ads.end(), [&](auto& a) { return a->Advertiser() == network; });
        if (adapter == m_ads.end()) continue;
        m_tmp.push_back({adapter->get(), idIdx});
    }
    return m_tmp;
}

// Reads m_tmp, so it must follow the ParseCfg call for the same text. The relative order is kept.
std::vector<AdShow> Ads::Filtered(const std::vector<rf::Advertiser>& disabled) const {
    std::vector<AdShow> out;
    for (auto& e : m_tmp)
        if (!Contains(disabled, e.AdBase->Advertiser())) out.push_back(e);
    return out;
}

void Ads::SortBanner() {
    std::string text = AdsEnvironment::Current().GetBannerOrder();
    Logger::Log("SortBanner: " + text);
    // A blank text leaves the current list standing, and an unchanged one is not parsed again.
    // After a second Init with the same text the list therefore still points to the retired
    // adapters.
    if (IsBlank(text) || m_lastBannerCfg == text) return;
    ParseCfg(text);
    *m_bannerAds = Filtered(bannerDisabled);  // in place: live tasks see the new order
    m_lastBannerCfg = text;
}

void Ads::SortInterstitial() {
    std::string text = AdsEnvironment::Current().GetInterstitialOrder();
    Logger::Log("SortInterstitial: " + text);
    if (IsBlank(text) || m_lastInterstitialCfg == text) return;
    ParseCfg(text);
    *m_interstitialAds = Filtered(interstitialDisabled);
    m_lastInterstitialCfg = text;
}

void Ads::SortRewardedVideo() {
    for (AdPlacement placement : rewardedVideoPlacements) {
        std::string text = AdsEnvironment::Current().GetRewardedVideoOrder(placement);
        Logger::Log("SortRewardedVideo: " + text);
        auto last = m_lastRewardedVideoCfg.find(placement);
        if (IsBlank(text) || (last != m_lastRewardedVideoCfg.end() && last->second == text)) continue;
        ParseCfg(text);
        // A new list: a task walking the previous one keeps walking it.
        auto list = std::make_shared<std::vector<AdShow>>(Filtered(rewardedVideoDisabled));
        // Replacing the list in its slot keeps the placement's position, and with it the choice of
        // fallback in ShowRewardedVideo.
        auto stored = std::find_if(m_rewardedVideoAds.begin(), m_rewardedVideoAds.end(),
                                   [&](auto& p) { return p.first == placement; });
        if (stored != m_rewardedVideoAds.end())
            stored->second = list;
        else
            m_rewardedVideoAds.emplace_back(placement, list);
        m_lastRewardedVideoCfg[placement] = text;
    }
}

AdShowList Ads::RewardedVideoAds(AdPlacement placement) const {
    for (auto& [p, list] : m_rewardedVideoAds)
        if (p == placement) return list;
    return nullptr;
}

std::string Ads::Describe(const std::vector<AdShow>& list) {
    std::string out;
    for (auto& e : list) {
        if (!out.empty()) out += ",";
        out += Format("{0}_{1}", {ToString(e.AdBase->Advertiser()), std::to_string(e.IdIdx)});
    }
    return out;
}

// ---- requests ----

void Ads::StartTask(rf::AdType type, const AdShowList& list, AdCallback callback, AdPlacement placement) {
    auto task = AdTask::Create(type, list, std::move(callback));
    task->Placement = placement;
    m_tasks.push_back(task);
    task->ReqNextAd();
}

void Ads::ShowBanner(AdCallback callback) {
    Logger::Log("ShowBanner");
    SortBanner();
    Logger::Log("ShowBanner: " + Describe(*m_bannerAds));
    StartTask(rf::AdType::Banner, m_bannerAds, std::move(callback), AdPlacement::Banner);
}

void Ads::ShowInterstitial(AdCallback callback) {
    Logger::Log("ShowInterstitial");
    SortInterstitial();
    Logger::Log("ShowInterstitial: " + Describe(*m_interstitialAds));
    StartTask(rf::AdType::Interstitial, m_interstitialAds, std::move(callback), AdPlacement::Interstitial);
}

void Ads::ShowRewardedVideo(AdCallback callback, AdPlacement placement) {
    Logger::Log("ShowRewardedVideo");
    SortRewardedVideo();
    AdShowList list = RewardedVideoAds(placement);
    // A placement without an order of its own, such as SkipReward under the default setup, borrows
    // the list stored first. With no list at all the task gets an empty one, so the requester is
    // still answered.
    if (!list)
        list = m_rewardedVideoAds.empty() ? std::make_shared<std::vector<AdShow>>()
                                          : m_rewardedVideoAds[0].second;
    Logger::Log(Format("ShowRewardedVideo<{0}>: {1}", {ToString(placement), Describe(*list)}));
    StartTask(rf::AdType::RewardedVideo, list, std::move(callback), placement);
}

void Ads::HideBanner() {
    // The loop runs over a copy because m_bannerAds is rewritten in place, and a new sort during
    // an adapter call would break the iteration. Adapters are called once per entry, so "a1,a2"
    // reaches AdMob twice.
    std::vector<AdShow> entries = *m_bannerAds;
    for (auto& e : entries) e.AdBase->HideBanner();
    if (UIBanner* area = AdsEnvironment::Current().GameUIBanner()) area->Collapse();
}

bool Ads::IsRewardedVideoReady(AdPlacement placement) {
    AdShowList list = RewardedVideoAds(placement);
    // There is no fallback here: a placement without its own list reports false, even where
    // ShowRewardedVideo would borrow another's.
    if (!list) return false;
    for (auto& e : *list)
        if (e.AdBase->IsRewardedVideoReady(placement)) return true;
    return false;
}

// A network other than AdMob and FBAd is looked up as UnityAd. With a show time of 5 s and the
// default margin of 10 s, the request waits 15 s.
float Ads::WatchdogSeconds(rf::Advertiser network, rf::AdType type) const {
    SandboxNetwork sandbox = network == rf::Advertiser::AdMob  ? SandboxNetwork::AdMob
                             : network == rf::Advertiser::FBAd ? SandboxNetwork::FBAd
                                                               : SandboxNetwork::UnityAd;
    float own = 0;
    if (type == rf::AdType::Banner)
        own = AdSandbox::Behaviour(sandbox, SandboxAdKind::Banner).loadSeconds;
    else
        own = AdSandbox::Behaviour(sandbox, type == rf::AdType::Interstitial ? SandboxAdKind::Interstitial
                                                                            : SandboxAdKind::Rewarded)
                  .showSeconds;
    return own + m_setup.watchdogSeconds;
}

// Drops the manager's shared reference, which may be the last one, so a caller that goes on using
// the task must hold its own. An unknown task changes nothing.
void Ads::OnTaskCompleted(AdTask* task) {
    m_tasks.erase(std::remove_if(m_tasks.begin(), m_tasks.end(), [&](auto& t) { return t.get() == task; }),
                  m_tasks.end());
}

// ---- pacing ----

bool Ads::CanPlayInterstitial() const {
    AdsEnvironment& env = AdsEnvironment::Current();
    if (!env.ShowAd()) return false;
    long long level = env.CurrentLevel();
    if (level == LastRewardVideoLevel) return false;
    if (level < env.InterstitialStartLevel()) return false;
    // A non-zero ruler paces by levels, zero by time. With InterstitialLevel 3 and the last ad at
    // level 5, level 7 gives 2 > 2 and is refused, while level 8 gives 3 > 2 and passes. The
    // 64-bit level keeps the subtraction from overflowing.
    if (env.InterstitialRuler() != 0)
        return level - m_lastInterstitialLevel > static_cast<long long>(env.InterstitialLevel()) - 1;
    // The fraction is kept and the comparison is strict: with an interval of 25, exactly 25.0 s is
    // still too early.
    double elapsed = static_cast<double>(WallClock::NowMs() - m_lastInterstitialTime) / 1000.0;
    return elapsed > env.InterstitialInterval();
}

// Both measures are stored whichever rule is active, since the ruler is read anew at each check
// and may have switched by then.
void Ads::PlayedInterstitialAds() {
    m_lastInterstitialTime = WallClock::NowMs();
    m_lastInterstitialLevel = AdsEnvironment::Current().CurrentLevel();
}

bool Ads::IsShowUIBanner() const {
    return AdsEnvironment::Current().IsShowUIBanner();
}

}  // namespace rf
