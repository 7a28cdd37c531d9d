#include "game/ads/AdsEnvironment.h"

#include <algorithm>
#include <cctype>

#include "engine/device.h"
#include "engine/log.h"

namespace rf {
namespace {

// The game's own links: the remote ad configuration, the analytics facade and
// the game flow.
class GameAdsEnvironment : public AdsEnvironment {
public:
    void InitRemoteConfig() override {}
    std::string GetBannerOrder() override { return kFallbackOrder; }
    std::string GetInterstitialOrder() override { return kFallbackOrder; }
    std::string GetRewardedVideoOrder(AdPlacement) override { return kFallbackOrder; }

    bool ShowAd() override { return true; }
    int InterstitialStartLevel() override { return 3; }
    int InterstitialRuler() override { return 0; }
    int InterstitialLevel() override { return 1; }
    int InterstitialInterval() override { return 25; }
    bool IsShowUIBanner() override { return false; }

    void StartRewardTimer(const std::string&) override {}
    int64_t StopRewardTimer(const std::string&) override { return 0; }
    void AdEvent(AdEventAction action, AdEventType type, const std::string& network,
                 const std::string& adUnit) override {
        Log::Debug("ad event " + ToString(action) + " " + ToString(type) + " " + network + " " + adUnit);
    }
    void AdEvent(AdEventAction action, AdEventType type, const std::string& network, const std::string& adUnit,
                 int64_t duration) override {
        Log::Debug("ad event " + ToString(action) + " " + ToString(type) + " " + network + " " + adUnit + " " +
                   std::to_string(duration));
    }

    int CurrentLevel() override { return 0; }
    bool Debug() override { return false; }
    UIBanner* GameUIBanner() override { return nullptr; }
    bool IsIpad() override {
        std::string model = Device::Profile().model;
        auto notSpace = [](unsigned char c) { return !std::isspace(c); };
        model.erase(model.begin(), std::find_if(model.begin(), model.end(), notSpace));
        std::transform(model.begin(), model.end(), model.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return model.rfind("ipad", 0) == 0;
    }

private:
    static constexpr const char* kFallbackOrder = "a1,a2,f1,f2,u";
};

std::unique_ptr<AdsEnvironment>& Installed() {
    static std::unique_ptr<AdsEnvironment> env = std::make_unique<GameAdsEnvironment>();
    return env;
}

}  // namespace

std::string ToString(AdEventAction action) {
    switch (action) {
        case AdEventAction::Request: return "Request";
        case AdEventAction::Loaded: return "Loaded";
        case AdEventAction::Show: return "Show";
        case AdEventAction::FailedShow: return "FailedShow";
        case AdEventAction::Clicked: return "Clicked";
        case AdEventAction::RewardReceived: return "RewardReceived";
    }
    return "?";
}

std::string ToString(AdEventType type) {
    switch (type) {
        case AdEventType::Banner: return "Banner";
        case AdEventType::Interstitial: return "Interstitial";
        case AdEventType::RewardedVideo: return "RewardedVideo";
    }
    return "?";
}

AdsEnvironment& AdsEnvironment::Current() { return *Installed(); }

void AdsEnvironment::Set(std::unique_ptr<AdsEnvironment> environment) {
    Installed() = environment ? std::move(environment) : std::make_unique<GameAdsEnvironment>();
}

}  // namespace rf
