/*
 * Several triggers lead to the same destroy call: two animation events, being disabled, and the
 * delay routine. The switches are read when a trigger fires, so they can be changed after Awake.
 */
#include "game/framework/AutoDesactive.h"

namespace rf {

void AutoDesactive::Awake() {
    RegisterInvokable("OnAnimationPlayFinished", [this] { OnAnimationPlayFinished(0); });
    RegisterInvokable("OnAnimationPlayFinished2", [this] { OnAnimationPlayFinished2(""); });
    RegisterInvokable("Desactive", [this] { Desactive(); });
}

void AutoDesactive::OnAnimationPlayFinished(int /*animId*/) {
    if (DismissByAnimEvent) world().Destroy(&gameObject());
}

void AutoDesactive::OnAnimationPlayFinished2(const std::string& /*animId*/) {
    if (DismissByAnimEvent) world().Destroy(&gameObject());
}

void AutoDesactive::OnDisable() {
    if (DismissWhenInvisible) world().Destroy(&gameObject());
}

Routine AutoDesactive::DestorySelf() {
    // A real-time wait still finishes while game time is paused; the other one is held up.
    if (IgnoreTimeScale)
        co_await WaitRealSeconds{Delay};
    else
        co_await WaitSeconds{Delay};
    world().Destroy(&gameObject());
}

}  // namespace rf
