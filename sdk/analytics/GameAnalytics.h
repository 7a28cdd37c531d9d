#pragma once
// Stand-in for the analytics service's SDK: design, progression, resource and ad
// events, custom dimension 01, named timers and remote values. Every event is
// recorded through EventLog (analytics.jsonl in the data folder); remote values
// come from `values.json` of the remote folder:
//   {"ready":true,"values":{"show_ad":"1","in_interval":"25"}}
// A missing file, or "ready" false, means the values are not ready.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rf {

enum class GAProgressionStatus { Undefined, Start, Complete, Fail };
enum class GAResourceFlowType { Undefined, Source, Sink };
enum class GAAdAction { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class GAAdType { Undefined, Banner, Interstitial, RewardedVideo };
enum class GAAdError { Undefined, Unknown, Offline, NoFill, InternalError, InvalidRequest, UnableToPrecache };

const char* ToString(GAProgressionStatus status);
const char* ToString(GAResourceFlowType flow);
const char* ToString(GAAdAction action);
const char* ToString(GAAdType type);
const char* ToString(GAAdError error);

// The SDK's configuration. The keys come from the account settings when left empty;
// a resource event is accepted only for declared currencies and item types.
struct AnalyticsSettings {
    std::string gameKey;
    std::string secretKey;
    std::vector<std::string> resourceCurrencies;
    std::vector<std::string> resourceItemTypes;
};

class GameAnalytics {
public:
    static AnalyticsSettings& Settings();
    // Starts the SDK; remote values arrive on a later frame (with the update notification).
    static void Initialize();
    static bool IsInitialized();

    static void NewDesignEvent(const std::string& eventId);
    static void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02);
    static void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02, const std::string& progression03);
    static void NewResourceEvent(GAResourceFlowType flow, const std::string& currency, float amount,
                                 const std::string& itemType, const std::string& itemId);
    static void NewAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName,
                           const std::string& placement);
    static void NewAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName,
                           const std::string& placement, int64_t duration);
    static void NewAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName,
                           const std::string& placement, GAAdError noAdReason);

    // Attached to every later event as "custom01".
    static void SetCustomDimension01(const std::string& dimension);
    static const std::string& CustomDimension01();

    // Named timers in milliseconds of real time; pausing stops the count until resumed.
    static void StartTimer(const std::string& key);
    static void PauseTimer(const std::string& key);
    static void ResumeTimer(const std::string& key);
    // The elapsed milliseconds; 0 for a timer that was never started.
    static int64_t StopTimer(const std::string& key);

    // Remote values.
    static bool IsRemoteValuesReady();
    static std::string GetRemoteValue(const std::string& key, const std::string& fallback);
    // Called on the main thread whenever remote values were updated; returns an id for removal.
    static int AddRemoteValuesListener(std::function<void()> listener);
    static void RemoveRemoteValuesListener(int id);
    // Reads values.json now and notifies the listeners when the values are ready.
    static void ReloadRemoteValues();

    // Back to a fresh start (not initialised, no timers, no values, no listeners, empty settings).
    static void Reset();
};

}  // namespace rf
