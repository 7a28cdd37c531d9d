// The remote documents: the analytics values (values.json), the configuration server
// (config.json) and an ad order document as the configuration service hands it over.
#include "fuzz/fuzz_input.h"
#include "game/ads/AdsRemoteConfig.h"
#include "sdk/analytics/GameAnalytics.h"
#include "sdk/remote_config/RemoteConfig.h"
#include "sdk/remote_config/RemoteFolder.h"

using namespace rf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string text = fuzz::Text(data, size);
    auto dir = fuzz::Scratch();
    fuzz::WriteFile(dir / "values.json", text);
    fuzz::WriteFile(dir / "config.json", text);
    RemoteFolder::Set(dir.string());

    GameAnalytics::Reset();
    GameAnalytics::ReloadRemoteValues();
    GameAnalytics::GetRemoteValue("show_ad", "1");

    RemoteConfig::Reset();
    RemoteConfig::FetchAsync(0);
    RemoteConfig::ActivateFetched();

    AdsRemoteConfig::Reset();
    RemoteConfig::SetDefaults({{AdsRemoteConfig::ad_inter, text}});
    AdsRemoteConfig::isConfigured = true;
    AdsRemoteConfig::GetInterstitialOrder();
    AdsRemoteConfig::Reset();
    return 0;
}
