#include "sdk/remote_config/RemoteConfig.h"

#include <filesystem>
#include <optional>

#include "engine/json.h"
#include "engine/log.h"
#include "engine/world.h"
#include "sdk/remote_config/RemoteFolder.h"

namespace rf {
namespace {
enum class FetchOutcome { Success, Failure, Throttled, Pending, Canceled, Faulted };

struct Server {
    std::string path;
    DependencyStatus dependencies = DependencyStatus::Available;
    FetchOutcome fetch = FetchOutcome::Success;
    float delaySeconds = 1;
    std::map<std::string, std::string> values;
};

struct ConfigState {
    int generation = 0;  // bumped by Reset, so operations posted before it are dropped
    std::optional<Server> server;
    bool appCreated = false;
    std::map<std::string, std::string> defaults, fetched, active;
    bool hasFetched = false;
    std::optional<int64_t> lastSuccessMs;
    ConfigInfo info;
};
ConfigState& St() {
    static ConfigState s;
    return s;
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
    auto it = names.find(v.String());
    if (it == names.end())
        v.Fail(
            "expected available, disabled, invalid, missing, permission, updating, update_required or other");
    return it->second;
}

FetchOutcome ReadOutcome(const JsonView& v) {
    static const std::map<std::string, FetchOutcome> names = {
        {"success", FetchOutcome::Success},     {"failure", FetchOutcome::Failure},
        {"throttled", FetchOutcome::Throttled}, {"pending", FetchOutcome::Pending},
        {"canceled", FetchOutcome::Canceled},   {"faulted", FetchOutcome::Faulted}};
    auto it = names.find(v.String());
    if (it == names.end()) v.Fail("expected success, failure, throttled, pending, canceled or faulted");
    return it->second;
}

// The server as config.json describes it. Without a readable document the server
// cannot be reached: the dependencies are fine, every fetch fails.
Server ReadServer(const std::string& path) {
    Server unreachable;
    unreachable.path = path;
    unreachable.fetch = FetchOutcome::Failure;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Log::Warning("remote config: " + path + " not found; fetches will fail");
        return unreachable;
    }
    try {
        Json root = ParseJsonFile(path, path);
        JsonView doc(root, path);
        if (!doc.IsObject()) doc.Fail("expected an object");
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

const Server& CurrentServer() {
    auto& s = St();
    std::string path = RemoteFolder::File("config.json");
    if (!s.server || s.server->path != path) s.server = ReadServer(path);
    return *s.server;
}

// Runs fn on the main thread after the delay, unless the service was reset meanwhile.
void Later(float delaySeconds, std::function<void()> fn) {
    if (!World::HasCurrent()) {
        fn();
        return;
    }
    int generation = St().generation;
    World::Current().Post(
        [generation, fn = std::move(fn)] {
            if (St().generation == generation) fn();
        },
        delaySeconds);
}

void FinishFetch(Task<bool> task) {
    auto& s = St();
    const Server& server = CurrentServer();
    DateTime now = WallClock::Now();
    ConfigInfo& info = s.info;
    switch (server.fetch) {
        case FetchOutcome::Success:
            info.Status = LastFetchStatus::Success;
            info.FailureReason = FetchFailureReason::Invalid;
            info.FetchTime = now;
            s.fetched = server.values;
            s.hasFetched = true;
            s.lastSuccessMs = now.ToUnixMs();
            task.Finish(TaskStatus::Completed, true);
            return;
        case FetchOutcome::Failure:
            info.Status = LastFetchStatus::Failure;
            info.FailureReason = FetchFailureReason::Error;
            task.Finish(TaskStatus::Faulted);
            return;
        case FetchOutcome::Throttled:
            info.Status = LastFetchStatus::Failure;
            info.FailureReason = FetchFailureReason::Throttled;
            info.ThrottledEndTime =
                DateTime::FromUnixMs(now.ToUnixMs() + RemoteConfig::ThrottleSeconds * 1000LL);
            task.Finish(TaskStatus::Faulted);
            return;
        case FetchOutcome::Pending:
            info.Status = LastFetchStatus::Pending;
            task.Finish(TaskStatus::Completed);
            return;
        case FetchOutcome::Canceled:
            info.Status = LastFetchStatus::Failure;
            info.FailureReason = FetchFailureReason::Invalid;
            task.Finish(TaskStatus::Canceled);
            return;
        case FetchOutcome::Faulted:
            info.Status = LastFetchStatus::Failure;
            info.FailureReason = FetchFailureReason::Invalid;
            task.Finish(TaskStatus::Faulted);
            return;
    }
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
    if (s.lastSuccessMs && now - *s.lastSuccessMs < cacheExpirationSeconds * 1000.0) {
        Later(0, [task]() mutable { task.Finish(TaskStatus::Completed, false); });
        return task;
    }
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
    int generation = s.generation + 1;
    s = ConfigState{};
    s.generation = generation;
}

}  // namespace rf
