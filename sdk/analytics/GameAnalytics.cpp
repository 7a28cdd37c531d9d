/*
 * Records analytics events as JSON lines in the local event log and serves remote values read from
 * a file. Event methods build an object and pass it to Send, which drops it before Initialize and
 * otherwise adds the current custom dimension. Initialize also triggers the loading of remote
 * values, after which listeners are told if the values are ready. Timers are independent of this
 * and work without initialization. Everything shares one static state, which Reset replaces.
 */
#include "sdk/analytics/GameAnalytics.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/json.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/world.h"
#include "sdk/analytics/AccountSettings.h"
#include "sdk/analytics/EventLog.h"
#include "sdk/remote_config/RemoteFolder.h"

namespace rf {
namespace {
struct Timer {
    // Sum of the finished segments only; the running one is added when the timer is paused or
    // stopped.
    double accumulatedMs = 0;
    double segmentStart = 0;  // real seconds; valid while running
    bool paused = false;
};

struct AnalyticsState {
    AnalyticsSettings settings;
    bool initialized = false;
    int generation = 0;  // bumped by Reset, so a load posted before it is dropped
    std::string dimension01;
    std::map<std::string, Timer> timers;
    bool valuesReady = false;
    std::map<std::string, std::string> values;
    std::map<int, std::function<void()>> listeners;
    int nextListener = 1;
};
AnalyticsState& St() {
    static AnalyticsState s;
    return s;
}

double NowSeconds() {
    return Time::realtimeSinceStartup();
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Common exit for the design, progression, resource and ad events. Those sent before Initialize
// are lost, not queued; the warning names only their kind.
void Send(Json event) {
    auto& s = St();
    if (!s.initialized) {
        Log::Warning("analytics: not initialised, event dropped: " + event.value("kind", std::string()));
        return;
    }
    // The dimension is attached at sending time, so a change affects later events and not those
    // already logged.
    if (!s.dimension01.empty()) event["custom01"] = s.dimension01;
    EventLog::Append(event);
}

Json AdEvent(GAAdAction action, GAAdType type, const std::string& sdkName, const std::string& placement) {
    return Json{{"kind", "ad"},
                {"action", ToString(action)},
                {"adType", ToString(type)},
                {"sdk", sdkName},
                {"placement", placement}};
}

// Reads values.json; any problem leaves the values not ready and is reported once here.
void LoadValues(bool& ready, std::map<std::string, std::string>& values) {
    // Clears the old result first, so a failed reload also withdraws values that were available
    // before.
    ready = false;
    values.clear();
    std::string path = RemoteFolder::File("values.json");
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Log::Debug("analytics: no remote values at " + path);
        return;
    }
    try {
        Json root = ParseJsonFile(path, path);
        JsonView doc(root, path);
        if (!doc.IsObject()) doc.Fail("expected an object");
        bool isReady = doc.Bool("ready", false);
        // Collected separately and handed over at the end: one value that is not a text throws and
        // rejects the whole file, not just its own entry.
        std::map<std::string, std::string> read;
        if (auto v = doc.Find("values")) {
            if (!v->IsObject()) v->Fail("expected an object");
            for (auto& [key, value] : v->Raw().items()) read[key] = (*v)[key].String();
        }
        // The file itself decides whether its values count. With "ready" absent or false they are
        // stored, but GetRemoteValue keeps returning the fallback.
        ready = isReady;
        values = std::move(read);
    } catch (const JsonError& e) {
        Log::Error(std::string("analytics: remote values ignored: ") + e.what());
    }
}
}  // namespace

const char* ToString(GAProgressionStatus status) {
    switch (status) {
        case GAProgressionStatus::Start:
            return "Start";
        case GAProgressionStatus::Complete:
            return "Complete";
        case GAProgressionStatus::Fail:
            return "Fail";
        case GAProgressionStatus::Undefined:
            // Breaks out to the shared return, which also covers numbers outside the enumeration;
            // the other conversions below work the same way.
            break;
    }
    return "Undefined";
}

const char* ToString(GAResourceFlowType flow) {
    switch (flow) {
        case GAResourceFlowType::Source:
            return "Source";
        case GAResourceFlowType::Sink:
            return "Sink";
        case GAResourceFlowType::Undefined:
            break;
    }
    return "Undefined";
}

const char* ToString(GAAdAction action) {
    switch (action) {
        case GAAdAction::Clicked:
            return "Clicked";
        case GAAdAction::Show:
            return "Show";
        case GAAdAction::FailedShow:
            return "FailedShow";
        case GAAdAction::RewardReceived:
            return "RewardReceived";
        case GAAdAction::Request:
            return "Request";
        case GAAdAction::Loaded:
            return "Loaded";
        case GAAdAction::Undefined:
            break;
    }
    return "Undefined";
}

const char* ToString(GAAdType type) {
    switch (type) {
        case GAAdType::Banner:
            return "Banner";
        case GAAdType::Interstitial:
            return "Interstitial";
        case GAAdType::RewardedVideo:
            return "RewardedVideo";
        case GAAdType::Undefined:
            break;
    }
    return "Undefined";
}

const char* ToString(GAAdError error) {
    switch (error) {
        case GAAdError::Unknown:
            return "Unknown";
        case GAAdError::Offline:
            return "Offline";
        case GAAdError::NoFill:
            return "NoFill";
        case GAAdError::InternalError:
            return "InternalError";
        case GAAdError::InvalidRequest:
            return "InvalidRequest";
        case GAAdError::UnableToPrecache:
            return "UnableToPrecache";
        case GAAdError::Undefined:
            break;
    }
    return "Undefined";
}

AnalyticsSettings& GameAnalytics::Settings() {
    return St().settings;
}

void GameAnalytics::Initialize() {
    auto& s = St();
    if (s.initialized) return;
    // Keys already set in Settings() win; the account file only fills in empty ones.
    if (s.settings.gameKey.empty()) s.settings.gameKey = AccountSettings::Text("analytics", "gameKey");
    if (s.settings.secretKey.empty()) s.settings.secretKey = AccountSettings::Text("analytics", "secretKey");
    if (s.settings.gameKey.empty() || s.settings.secretKey.empty())
        Log::Warning("analytics: game key or secret key not set; events are only recorded locally");
    // Set even when keys are missing, so events are still recorded. It must also precede the
    // loading of remote values, whose listeners may send events straight away.
    s.initialized = true;
    Log::Info("analytics: initialised");
    // The service answers with its remote values a little later, on the main thread.
    if (World::HasCurrent()) {
        // Ties the posted load to this session. If Reset runs first, the generation has moved on,
        // for example from 0 to 1, and the load does nothing.
        int generation = s.generation;
        World::Current().Post([generation] {
            if (St().generation == generation) ReloadRemoteValues();
        });
    } else {
        // Without a world there is nothing to post to, so listeners may run before Initialize
        // returns.
        ReloadRemoteValues();
    }
}

bool GameAnalytics::IsInitialized() {
    return St().initialized;
}

void GameAnalytics::NewDesignEvent(const std::string& eventId) {
    Send({{"kind", "design"}, {"eventId", eventId}});
}

void GameAnalytics::NewProgressionEvent(GAProgressionStatus status, const std::string& p1,
                                        const std::string& p2) {
    Send({{"kind", "progression"}, {"status", ToString(status)}, {"p1", p1}, {"p2", p2}});
}

void GameAnalytics::NewProgressionEvent(GAProgressionStatus status, const std::string& p1,
                                        const std::string& p2, const std::string& p3) {
    Send({{"kind", "progression"}, {"status", ToString(status)}, {"p1", p1}, {"p2", p2}, {"p3", p3}});
}

void GameAnalytics::NewResourceEvent(GAResourceFlowType flow, const std::string& currency, float amount,
                                     const std::string& itemType, const std::string& itemId) {
    auto& cfg = St().settings;
    // Currency and item type must match a declared entry exactly, including case. Both lists
    // therefore have to be filled in Settings() before the first resource event, and an empty list
    // rejects everything.
    if (!Contains(cfg.resourceCurrencies, currency)) {
        Log::Warning("analytics: resource event rejected: currency \"" + currency + "\" is not declared");
        return;
    }
    if (!Contains(cfg.resourceItemTypes, itemType)) {
        Log::Warning("analytics: resource event rejected: item type \"" + itemType + "\" is not declared");
        return;
    }
    Send({{"kind", "resource"},
          {"flow", ToString(flow)},
          {"currency", currency},
          {"amount", amount},
          {"itemType", itemType},
          {"itemId", itemId}});
}

void GameAnalytics::NewAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName,
                               const std::string& placement) {
    Send(AdEvent(action, type, sdkName, placement));
}

void GameAnalytics::NewAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName,
                               const std::string& placement, int64_t duration) {
    Json e = AdEvent(action, type, sdkName, placement);
    // Added to the shared ad fields; an ad event carries either a duration or a reason for the
    // missing ad, or neither.
    e["duration"] = duration;
    Send(std::move(e));
}

void GameAnalytics::NewAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName,
                               const std::string& placement, GAAdError noAdReason) {
    Json e = AdEvent(action, type, sdkName, placement);
    e["noAdReason"] = ToString(noAdReason);
    Send(std::move(e));
}

void GameAnalytics::SetCustomDimension01(const std::string& dimension) {
    // Kept even before Initialize, so a dimension set early still reaches the first event.
    St().dimension01 = dimension;
    // Goes to the log directly instead of through Send, which would add custom01 with the same
    // text and warn when not initialised.
    if (St().initialized) EventLog::Append({{"kind", "dimension"}, {"index", 1}, {"value", dimension}});
}

const std::string& GameAnalytics::CustomDimension01() {
    return St().dimension01;
}

void GameAnalytics::StartTimer(const std::string& key) {
    Timer t;
    t.segmentStart = NowSeconds();
    // Starting a key that is already in use discards its earlier time.
    St().timers[key] = t;
}

void GameAnalytics::PauseTimer(const std::string& key) {
    auto it = St().timers.find(key);
    if (it == St().timers.end() || it->second.paused) return;
    // Closes the current segment. Started at 10.0 s and paused at 12.5 s, the timer holds 2500 ms.
    // The check above stops a second pause from counting the time again.
    it->second.accumulatedMs += (NowSeconds() - it->second.segmentStart) * 1000.0;
    it->second.paused = true;
}

void GameAnalytics::ResumeTimer(const std::string& key) {
    auto it = St().timers.find(key);
    if (it == St().timers.end() || !it->second.paused) return;
    // Begins a new segment so the pause itself is not counted. Resuming a running timer is refused
    // above, because it would lose the time since its start.
    it->second.segmentStart = NowSeconds();
    it->second.paused = false;
}

int64_t GameAnalytics::StopTimer(const std::string& key) {
    auto it = St().timers.find(key);
    if (it == St().timers.end()) return 0;
    double ms = it->second.accumulatedMs;
    // A paused timer has its last segment in the sum already. Continuing the example with a resume
    // at 20.0 s and a stop at 21.0 s, 1000 ms are added to 2500 and the result is 3500.
    if (!it->second.paused) ms += (NowSeconds() - it->second.segmentStart) * 1000.0;
    // Stopping removes the timer, so a second stop returns 0, just like an unknown key.
    St().timers.erase(it);
    // Adding 0.5 before the cast rounds to the nearest millisecond: 1499.6 becomes 1500 instead of
    // 1499.
    return static_cast<int64_t>(ms + 0.5);
}

bool GameAnalytics::IsRemoteValuesReady() {
    return St().valuesReady;
}

std::string GameAnalytics::GetRemoteValue(const std::string& key, const std::string& fallback) {
    auto& s = St();
    if (!s.valuesReady) return fallback;
    auto it = s.values.find(key);
    // A key that is present with an empty text returns that empty text, not the fallback.
    return it == s.values.end() ? fallback : it->second;
}

int GameAnalytics::AddRemoteValuesListener(std::function<void()> listener) {
    int id = St().nextListener++;
    // The listener is not called on registration, even if values are ready; it hears of the next
    // successful load. Callers should check IsRemoteValuesReady as well.
    St().listeners[id] = std::move(listener);
    return id;
}

void GameAnalytics::RemoveRemoteValuesListener(int id) {
    St().listeners.erase(id);
}

void GameAnalytics::ReloadRemoteValues() {
    auto& s = St();
    LoadValues(s.valuesReady, s.values);
    // Listeners are told only of success; a missing, broken or not yet ready file passes without a
    // call.
    if (!s.valuesReady) return;
    auto listeners = s.listeners;  // a listener may remove itself
    // Runs over the copy, so a listener removed by another one during this round is still called
    // once more, and one added now waits for the next round.
    for (auto& [id, fn] : listeners) fn();
}

void GameAnalytics::Reset() {
    auto& s = St();
    // Both counters are saved across the replacement. Starting the generation again at 0 would let
    // a load posted before the reset pass its check.
    int generation = s.generation + 1;
    int nextListener = s.nextListener;  // ids stay unique, so a stale removal cannot hit a new listener
    s = AnalyticsState{};
    s.generation = generation;
    s.nextListener = nextListener;
}

}  // namespace rf
