/*
 * Builds a fresh world for each test and steps it by hand, so that ad requests run at a known
 * frame and clock. Tests set the fields of the fake environment, create a manager through MakeAds
 * or MakeRealAds, send requests with a callback from Answers and advance time with Frames or
 * Seconds. Scripted adapters keep the task they were given, and the test reports on it in the
 * network's place. Settings of the environment belong before the manager is made where the
 * adapters read them at start-up. The device, sandbox, SDK and account state is global, so SetUp
 * resets it before each test.
 */
#pragma once
// Shared set-up for the ad subsystem's tests: a world stepped at 60 frames per
// second, a simulated wall clock, a scriptable environment (orders, remote
// values, level, recorded analytics ad events) and a scriptable network.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/engine.h"
#include "game/ads/AdAccounts.h"
#include "game/ads/AdMob.h"
#include "game/ads/AdTask.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsEnvironment.h"
#include "game/ads/FBAd.h"
#include "game/ads/Logger.h"
#include "game/ads/UIBanner.h"
#include "game/ads/UnityAd.h"
#include "sdk/ads/AdMobSdk.h"
#include "sdk/ads/AdSandbox.h"
#include "sdk/ads/UnityAdsSdk.h"

namespace rf::test {

// Seconds steps in these units too, so one second is 60 frames and times are exact only to a
// frame.
constexpr float kFrame = 1.f / 60.f;

struct RecordedAdEvent {
    GAAdAction action;
    GAAdType type;
    std::string network;
    std::string adUnit;
    // Stays -1 for events sent without a duration, which keeps them apart from a measured time of
    // 0.
    int64_t duration = -1;
};

// Plain fields stand behind the getters, so a change made by a test is seen at the next call. Ad
// events and timer calls are recorded in the order they come.
class FakeAdsEnvironment : public AdsEnvironment {
public:
    std::string bannerOrder = "a1,a2,f1,f2,u";
    std::string interstitialOrder = "a2,a1,f1,f2,u";
    std::map<AdPlacement, std::string> rewardedOrders{{AdPlacement::CoinReward, "f2,u,f1,a1,a2"},
                                                      {AdPlacement::TrainReward, "f2,u,f1,a1,a2"}};
    bool showAd = true;
    int startLevel = 3, ruler = 0, played = 1, interval = 25;
    bool showUIBanner = false;
    int level = 1;
    bool debug = false;
    bool ipad = false;
    UIBanner* banner = nullptr;
    std::vector<RecordedAdEvent> events;
    std::vector<std::string> timers;  // "start:<id>" / "stop:<id>"
    int remoteConfigInits = 0;

    void InitRemoteConfig() override { ++remoteConfigInits; }
    std::string GetBannerOrder() override { return bannerOrder; }
    std::string GetInterstitialOrder() override { return interstitialOrder; }
    std::string GetRewardedVideoOrder(AdPlacement p) override {
        auto it = rewardedOrders.find(p);
        // Placements without an entry, such as SkipReward by default, get an empty order; find
        // keeps the lookup from adding one.
        return it == rewardedOrders.end() ? "" : it->second;
    }
    bool ShowAd() override { return showAd; }
    int InterstitialStartLevel() override { return startLevel; }
    int InterstitialRuler() override { return ruler; }
    int InterstitialLevel() override { return played; }
    int InterstitialInterval() override { return interval; }
    bool IsShowUIBanner() override { return showUIBanner; }
    void StartRewardTimer(const std::string& id) override { timers.push_back("start:" + id); }
    int64_t StopRewardTimer(const std::string& id) override {
        timers.push_back("stop:" + id);
        // Fixed whatever time has passed, so a test can recognise the value where it turns up
        // again.
        return 3000;
    }
    void AdEvent(GAAdAction a, GAAdType t, const std::string& n, const std::string& u) override {
        events.push_back({a, t, n, u});
    }
    void AdEvent(GAAdAction a, GAAdType t, const std::string& n, const std::string& u, int64_t d) override {
        events.push_back({a, t, n, u, d});
    }
    int CurrentLevel() override { return level; }
    bool Debug() override { return debug; }
    UIBanner* GameUIBanner() override { return banner; }
    bool IsIpad() override { return ipad; }

    // "*" matches any unit, while an empty text matches only events that carry no unit id. The
    // network name is not compared.
    int Count(GAAdAction a, GAAdType t, const std::string& unit = "*") const {
        int n = 0;
        for (auto& e : events)
            if (e.action == a && e.type == t && (unit == "*" || e.adUnit == unit)) ++n;
        return n;
    }
};

// One answer of a request, with the frame it arrived in.
struct Answer {
    bool succ = false, rewarded = false;
    Advertiser ad = Advertiser::AdMob;
    int frame = 0;
    // The frame is left out, so expected answers can be written without it; tests of timing
    // compare it separately.
    bool operator==(const Answer& o) const { return succ == o.succ && rewarded == o.rewarded && ad == o.ad; }
};

// gtest prints values with this when a comparison fails. It shows the frame as well, though
// equality ignores it.
inline std::ostream& operator<<(std::ostream& os, const Answer& a) {
    return os << "(" << a.succ << ", " << a.rewarded << ", " << ToString(a.ad) << " @" << a.frame << ")";
}

// Collects every answer a request gets.
struct Answers {
    std::vector<Answer> got;
    // The callback keeps the address of this object, so the object must neither move nor end while
    // a request can still be answered. The frame is read when the answer arrives, not when the
    // request is made.
    AdCallback Callback() {
        return [this](bool s, bool r, Advertiser ad) { got.push_back({s, r, ad, Time::frameCount}); };
    }
};

// A network whose show operations either give up at once or stay silent and
// remember the task, so a test can report for it later.
class ScriptedAd : public AdBase {
public:
    explicit ScriptedAd(rf::Advertiser ad, bool givesUp = false) : m_ad(ad), givesUp(givesUp) {}
    rf::Advertiser m_ad;
    bool givesUp;
    bool ready = false;
    // Only the latest task is kept. Sharing ownership lets a test report on it after the manager
    // has let it go.
    std::shared_ptr<AdTask> task;
    std::vector<int> shownAt;  // frame of every show request
    std::vector<int> idIdx;
    int hides = 0;
    std::vector<std::string>* journal = nullptr;  // outlives the adapter

    // Inside the class this method hides the type of the same name, hence the rf:: in front of the
    // type.
    rf::Advertiser Advertiser() const override { return m_ad; }
    void InitSdkParams() override {}
    // Ends at once, so a scripted network has no loading time to wait for.
    Routine Init() override { co_return; }
    // The task, frame and index are stored before giving up, so a refused request is recorded as
    // well. Giving up takes both the ReqNextAd call and the false result.
    bool Show(const std::shared_ptr<AdTask>& t, int idx) {
        task = t;
        shownAt.push_back(Time::frameCount);
        idIdx.push_back(idx);
        if (givesUp) t->ReqNextAd();
        return !givesUp;
    }
    bool ShowBanner(const std::shared_ptr<AdTask>& t, int idx) override { return Show(t, idx); }
    bool ShowInterstitial(const std::shared_ptr<AdTask>& t, int idx) override { return Show(t, idx); }
    bool ShowRewardedVideo(const std::shared_ptr<AdTask>& t, int idx) override { return Show(t, idx); }
    void HideBanner() override { ++hides; }
    bool IsRewardedVideoReady(AdPlacement) override { return ready; }
    void OnDestroy() override {
        if (journal) journal->push_back("OnDestroy " + ToString(m_ad));
    }
};

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Device::Reset();
        AdSandbox::Reset();
        AdMobSdk::Reset();
        UnityAdsSdk::Reset();
        AdAccounts::Set(AdAccounts::BuiltIn());
        Random::InitState(7);
        WallClock::SetSimulated(1'700'000'000'000);
        Ads::BannerHeight = 50;
        Ads::BannerTopMargin = 10;
        Ads::BannerBottomMargin = 10;
        Logger::Enable = true;
        Log::SetEchoLevel(LogLevel::Warning);
        // The environment takes over ownership, so the plain pointer is fetched before the move.
        // It stays valid until TearDown sets another environment.
        auto fake = std::make_unique<FakeAdsEnvironment>();
        env = fake.get();
        AdsEnvironment::Set(std::move(fake));
        world = std::make_unique<World>();
    }
    void TearDown() override {
        // The world goes first, while the environment and the SDKs still exist, because destroying
        // it destroys the adapters, which may call them.
        world.reset();
        AdsEnvironment::Set(nullptr);
        AdSandbox::Reset();
        UnityAdsSdk::Reset();
        AdMobSdk::Reset();
        WallClock::UseHostClock();
        Log::SetEchoLevel(LogLevel::Info);
    }

    // A manager with the given networks (nothing else is created).
    Ads* MakeAds(std::vector<ScriptedAd*>& out, std::vector<std::pair<Advertiser, bool>> networks,
                 Ads::Setup setup = {}) {
        // The lambda fills out by reference, so the test's vector must still exist when the
        // manager makes its adapters. The pointers come in the order of networks, which lets a
        // test use nets[0] for the first one. The manager owns the adapters, and the pointers end
        // with the world.
        setup.makeAdapters = [this, &out, networks] {
            std::vector<std::unique_ptr<AdBase>> made;
            for (auto& [ad, givesUp] : networks) {
                auto a = std::make_unique<ScriptedAd>(ad, givesUp);
                a->journal = &journal;
                out.push_back(a.get());
                made.push_back(std::move(a));
            }
            return made;
        };
        return world->CreateObject("Ads")->AddComponent<Ads>(std::move(setup));
    }
    // A manager with the real adapters for the given networks only.
    Ads* MakeRealAds(std::vector<Advertiser> networks, Ads::Setup setup = {});

    void NewWorld() {
        // The old world is destroyed before the new one is built; assigning alone would have both
        // alive for a moment. The environment, sandbox and static settings keep their values.
        world.reset();
        world = std::make_unique<World>();
    }
    void Frames(int n) { world->StepFrames(n, kFrame); }
    void Seconds(float s) { world->StepSeconds(s, kFrame); }

    // Declared before the world and so destroyed after it, since adapters still write here when
    // they are destroyed.
    std::vector<std::string> journal;
    std::unique_ptr<World> world;
    FakeAdsEnvironment* env = nullptr;
};

// Adapters are made in the order of the list, so their index in Adapters() follows from it. The
// list is copied into the lambda, which can then run after this call's argument is gone.
inline Ads* AdsTest::MakeRealAds(std::vector<Advertiser> networks, Ads::Setup setup) {
    setup.makeAdapters = [networks] {
        std::vector<std::unique_ptr<AdBase>> made;
        for (Advertiser ad : networks) {
            if (ad == Advertiser::AdMob) made.push_back(std::make_unique<AdMob>());
            if (ad == Advertiser::FBAd) made.push_back(std::make_unique<FBAd>());
            if (ad == Advertiser::UnityAd) made.push_back(std::make_unique<UnityAd>());
        }
        return made;
    };
    return world->CreateObject("Ads")->AddComponent<Ads>(std::move(setup));
}

}  // namespace rf::test
