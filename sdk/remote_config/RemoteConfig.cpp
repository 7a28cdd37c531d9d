/*
 * Simulates a remote configuration server on one process-wide state. A JSON document decides how
 * the dependency check and each fetch end, and both hand back a Task that is finished through the
 * world's queue. Values move in steps: a successful fetch fills the fetched map, ActivateFetched
 * makes it the active map, and reads look there before the defaults. Fetched values therefore stay
 * invisible until they are activated. Reset starts afresh and cuts off operations still waiting.
 */
#include "sdk/remote_config/RemoteConfig.h"

#include <filesystem>
#include <optional>

#include "engine/json.h"
#include "engine/log.h"
#include "engine/world.h"
#include "sdk/remote_config/RemoteFolder.h"

namespace rf {
namespace {
// How every fetch of the server ends: the task's end and what the last-fetch information says.
struct FetchOutcome {
    TaskStatus task;
    LastFetchStatus status;
    FetchFailureReason reason;
};
const FetchOutcome FetchSucceeds{TaskStatus::Completed, LastFetchStatus::Success,
                                 FetchFailureReason::Invalid};
const FetchOutcome FetchFails{TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error};

struct Server {
    std::string path;
    DependencyStatus dependencies = DependencyStatus::Available;
    FetchOutcome fetch = FetchSucceeds;
    float delaySeconds = 1;
    std::map<std::string, std::string> values;
};

struct ConfigState {
    int generation = 0;  // bumped by Reset, so operations posted before it are dropped
    std::optional<Server> server;
    bool appCreated = false;
    // hasFetched is kept apart from the map because a successful fetch may bring no values and
    // still counts as something to activate.
    std::map<std::string, std::string> defaults, fetched, active;
    bool hasFetched = false;
    // Unset until a fetch succeeds, so the cache lifetime cannot hold back the first one.
    std::optional<int64_t> lastSuccessMs;
    ConfigInfo info;
};
ConfigState& St() {
    static ConfigState s;
    return s;
}

// Relies on Fail not returning: past that check the iterator is dereferenced.
template <class T>
T ReadName(const JsonView& v, const std::map<std::string, T>& names, const char* expected) {
    auto it = names.find(v.String());
    if (it == names.end()) v.Fail(expected);
    return it->second;
}

DependencyStatus ReadDependencies(const JsonView& v) {
    static const std::map<std::string, DependencyStatus> names = {
        {"available", DependencyStatus::Available},
        {"disabled", DependencyStatus::UnavailableDisabled},
        {"invalid", DependencyStatus::UnavailableInvalid},
        {"missing", DependencyStatus::UnavailableMissing},
        {"permission", DependencyStatus::UnavailablePermission},
        {"updating", DependencyStatus::UnavailableUpdating},
        {"update_required", DependencyStatus::UnavailableUpdateRequired},
        {"other", DependencyStatus::UnavailableOther}};
    return ReadName(
        v, names,
        "expected available, disabled, invalid, missing, permission, updating, update_required or other");
}

// The task's end and the reported status are separate. With "pending" the task completes, yet its
// result is false, because FinishFetch counts only Success as fetched.
FetchOutcome ReadOutcome(const JsonView& v) {
    using R = FetchFailureReason;
    static const std::map<std::string, FetchOutcome> names = {
        {"success", FetchSucceeds},
        {"failure", FetchFails},
        {"throttled", {TaskStatus::Faulted, LastFetchStatus::Failure, R::Throttled}},
        {"pending", {TaskStatus::Completed, LastFetchStatus::Pending, R::Invalid}},
        {"canceled", {TaskStatus::Canceled, LastFetchStatus::Failure, R::Invalid}},
        {"faulted", {TaskStatus::Faulted, LastFetchStatus::Failure, R::Invalid}}};
    return ReadName(v, names, "expected success, failure, throttled, pending, canceled or faulted");
}

// The server as config.json describes it. Without a readable document the server
// cannot be reached: the dependencies are fine, every fetch fails.
Server ReadServer(const std::string& path) {
    Server unreachable;
    unreachable.path = path;
    unreachable.fetch = FetchFails;
    // With an error code exists() does not throw, so a path that cannot be examined is treated as
    // not found.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Log::Warning("remote config: " + path + " not found; fetches will fail");
        return unreachable;
    }
    try {
        Json root = ParseJsonFile(path, path);
        JsonView doc(root, path);
        if (!doc.IsObject()) doc.Fail("expected an object");
        // Filled apart from `unreachable`, so one bad entry drops the whole document instead of
        // leaving it half read. Entries left out keep the defaults of Server: available, success,
        // 1 second, no values.
        Server s;
        s.path = path;
        if (auto v = doc.Find("dependencies")) s.dependencies = ReadDependencies(*v);
        if (auto v = doc.Find("fetch")) s.fetch = ReadOutcome(*v);
        if (auto v = doc.Find("fetchDelaySeconds")) {
            s.delaySeconds = v->Float();
            if (s.delaySeconds < 0) v->Fail("expected 0 seconds or more");
        }
        if (auto v = doc.Find("values")) {
            if (!v->IsObject()) v->Fail("expected an object");
            for (auto& [key, value] : v->Raw().items()) s.values[key] = (*v)[key].String();
        }
        return s;
    } catch (const JsonError& e) {
        Log::Error(std::string("remote config: server document ignored, fetches will fail: ") + e.what());
        return unreachable;
    }
}

// Reads the document once per path and keeps the result, even a failed one, so the log message is
// not repeated for each fetch. Edits to the same file show only after Reset, while a changed
// folder gives another path and is read at the next use.
const Server& CurrentServer() {
    auto& s = St();
    std::string path = RemoteFolder::File("config.json");
    if (!s.server || s.server->path != path) s.server = ReadServer(path);
    return *s.server;
}

// Runs fn on the main thread after the delay, unless the service was reset meanwhile.
void Later(float delaySeconds, std::function<void()> fn) {
    // Without a world there is no queue, so fn runs before Later returns and the delay is ignored.
    if (!World::HasCurrent()) {
        fn();
        return;
    }
    int generation = St().generation;
    World::Current().Post(
        [generation, fn = std::move(fn)] {
            // A dropped operation leaves its task Running, so that task's continuations do not
            // run.
            if (St().generation == generation) fn();
        },
        delaySeconds);
}

// Applies the server's outcome as it stands when the delay ends, not as it stood when the fetch
// was asked for.
void FinishFetch(Task<bool> task) {
    auto& s = St();
    const Server& server = CurrentServer();
    const FetchOutcome& outcome = server.fetch;
    DateTime now = WallClock::Now();
    s.info.Status = outcome.status;
    s.info.FailureReason = outcome.reason;
    if (outcome.reason == FetchFailureReason::Throttled)
        s.info.ThrottledEndTime =
            DateTime::FromUnixMs(now.ToUnixMs() + RemoteConfig::ThrottleSeconds * 1000LL);
    bool fetched = outcome.status == LastFetchStatus::Success;
    // Any other outcome leaves earlier fetched values and the last success time alone, so those
    // values can still be activated.
    if (fetched) {
        s.info.FetchTime = now;
        s.fetched = server.values;
        s.hasFetched = true;
        s.lastSuccessMs = now.ToUnixMs();
    }
    // Comes last because Finish runs the continuations at once, and they may read Info or call
    // ActivateFetched.
    task.Finish(outcome.task, fetched);
}
}  // namespace

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

Task<DependencyStatus> RemoteConfig::CheckAndFixDependenciesAsync() {
    Task<DependencyStatus> task;
    // The captured copy shares its state with the returned task, so finishing the copy finishes
    // the caller's task too.
    Later(0, [task]() mutable { task.Finish(TaskStatus::Completed, CurrentServer().dependencies); });
    return task;
}

const RemoteConfigApp& RemoteConfig::DefaultInstance() {
    static const RemoteConfigApp app;
    St().appCreated = true;
    return app;
}

bool RemoteConfig::HasDefaultInstance() {
    return St().appCreated;
}

void RemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
    St().defaults = defaults;
}

Task<bool> RemoteConfig::FetchAsync(double cacheExpirationSeconds) {
    auto& s = St();
    Task<bool> task;
    int64_t now = WallClock::NowMs();
    // With a lifetime of 3600 s and a success 600 s ago, 600000 < 3600000, so the task completes
    // with false and Info stays as it was. A lifetime of 0 fetches again, as long as the clock has
    // not gone back.
    if (s.lastSuccessMs && now - *s.lastSuccessMs < cacheExpirationSeconds * 1000.0) {
        Later(0, [task]() mutable { task.Finish(TaskStatus::Completed, false); });
        return task;
    }
    // Must come before Later, which may run FinishFetch at once; set afterwards, Pending would
    // overwrite the outcome.
    s.info.Status = LastFetchStatus::Pending;
    Later(CurrentServer().delaySeconds, [task] { FinishFetch(task); });
    return task;
}

ConfigInfo RemoteConfig::Info() {
    return St().info;
}

bool RemoteConfig::ActivateFetched() {
    auto& s = St();
    if (!s.hasFetched) return false;
    // Replaces the active set instead of merging: a key missing from the new values falls back to
    // its default.
    s.active = std::move(s.fetched);
    s.fetched.clear();
    s.hasFetched = false;
    return true;
}

std::string RemoteConfig::GetValueAsString(const std::string& key) {
    auto& s = St();
    if (auto it = s.active.find(key); it != s.active.end()) return it->second;
    if (auto it = s.defaults.find(key); it != s.defaults.end()) return it->second;
    return {};
}

void RemoteConfig::Reset() {
    auto& s = St();
    // The count has to outlive the reset; starting again at 0 could match operations posted
    // earlier and let them run.
    int generation = s.generation + 1;
    s = ConfigState{};
    s.generation = generation;
}

}  // namespace rf
