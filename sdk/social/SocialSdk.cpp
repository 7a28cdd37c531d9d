/*
 * Keeps one process-wide state behind the static calls. Init counts the call, stores the hide
 * handler and either finishes at once or posts the finish to the current World; ActivateApp counts
 * and logs only after that finish has found an application id. A failure armed by FailNextCallWith
 * is thrown before either call changes anything else.
 */
#include "sdk/social/SocialSdk.h"

#include <stdexcept>

#include "engine/log.h"
#include "engine/world.h"
#include "sdk/analytics/AccountSettings.h"
#include "sdk/analytics/EventLog.h"

namespace rf {
namespace {
struct SocialState {
    int generation = 0;  // bumped by Reset, so an initialisation posted before it is dropped
    bool initialized = false;
    bool initializing = false;
    int initCalls = 0;
    int activations = 0;
    SocialSdk::HideHandler onHide;
    std::string failure;
};
SocialState& St() {
    static SocialState s;
    return s;
}

void ThrowIfAsked() {
    auto& s = St();
    if (s.failure.empty()) return;
    // Taken out before the throw, so one armed message fails one call and a retry goes through.
    std::string message = std::move(s.failure);
    s.failure.clear();
    throw std::runtime_error(message);
}

void FinishInit(const SocialSdk::InitHandler& onInitComplete) {
    auto& s = St();
    s.initializing = false;
    s.initialized = !SocialSdk::AppId().empty();
    if (onInitComplete) onInitComplete();
}
}  // namespace

bool SocialSdk::IsInitialized() {
    return St().initialized;
}

void SocialSdk::Init(InitHandler onInitComplete, HideHandler onHideGame) {
    ThrowIfAsked();
    auto& s = St();
    s.initCalls++;
    s.onHide = std::move(onHideGame);
    if (s.initialized || s.initializing) return;
    s.initializing = true;
    if (!World::HasCurrent()) {
        FinishInit(onInitComplete);
        return;
    }
    int generation = s.generation;
    // The number is captured by value: after a Reset, a job posted at generation 0 finds 1 and
    // touches neither the state nor the handler.
    World::Current().Post([generation, onInitComplete = std::move(onInitComplete)] {
        if (St().generation == generation) FinishInit(onInitComplete);
    });
}

void SocialSdk::ActivateApp() {
    ThrowIfAsked();
    if (!St().initialized) {
        Log::Warning("social: app activation before initialisation ignored");
        return;
    }
    St().activations++;
    EventLog::Append({{"kind", "social"}, {"name", "activate_app"}});
}

std::string SocialSdk::AppId() {
    return AccountSettings::Text("social", "appId");
}

int SocialSdk::InitCalls() {
    return St().initCalls;
}
int SocialSdk::Activations() {
    return St().activations;
}

void SocialSdk::ShowOwnScreen(bool gameShown) {
    if (St().onHide) St().onHide(gameShown);
}

void SocialSdk::FailNextCallWith(const std::string& message) {
    St().failure = message;
}

void SocialSdk::Reset() {
    auto& s = St();
    // Read before the state is overwritten, because a fresh SocialState starts at 0 and an old job
    // could match again.
    int generation = s.generation + 1;
    s = SocialState{};
    s.generation = generation;
}

}  // namespace rf
