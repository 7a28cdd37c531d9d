#pragma once
// Stand-in for the remote-configuration service: dependency check, defaults,
// fetch with a cache lifetime, information on the last fetch, activation and
// reading values as text. Its "server" is `config.json` of the remote folder:
//   {"dependencies":"available","fetch":"success","fetchDelaySeconds":1,
//    "values":{"ad_inter":"{\"default\":\"u,a1\"}"}}
// "dependencies": available, disabled, invalid, missing, permission, updating,
// update_required or other. "fetch" (how every fetch ends): success, failure,
// throttled, pending, canceled or faulted. A missing file is a server that cannot
// be reached (fetches fail); a malformed one is reported once and treated the same.
// Operations finish on the main thread (World::Post) after the simulated delay.
#include <map>
#include <string>

#include "engine/time.h"
#include "sdk/remote_config/Task.h"

namespace rf {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther
};
const char* ToString(DependencyStatus status);

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };  // Invalid: no reason known

struct ConfigInfo {
    LastFetchStatus Status = LastFetchStatus::Pending;
    FetchFailureReason FailureReason = FetchFailureReason::Invalid;
    DateTime FetchTime;         // of the last successful fetch
    DateTime ThrottledEndTime;  // when a throttled fetch may be tried again
};

struct RemoteConfigApp {
    std::string Name = "[DEFAULT]";
};

class RemoteConfig {
public:
    // How long the server keeps refusing after it throttled a fetch.
    static constexpr int ThrottleSeconds = 3600;

    static Task<DependencyStatus> CheckAndFixDependenciesAsync();
    static const RemoteConfigApp& DefaultInstance();
    static bool HasDefaultInstance();

    static void SetDefaults(const std::map<std::string, std::string>& defaults);
    // Fetches unless a successful fetch is younger than the cache lifetime. The result
    // is true when the values came from the server.
    static Task<bool> FetchAsync(double cacheExpirationSeconds);
    static ConfigInfo Info();
    // Makes the last fetched values the active ones; false when nothing new was fetched.
    static bool ActivateFetched();
    // The active value, else the default, else the empty text.
    static std::string GetValueAsString(const std::string& key);

    // Back to a fresh service (no defaults, nothing fetched; config.json is read again).
    static void Reset();
};

}  // namespace rf
