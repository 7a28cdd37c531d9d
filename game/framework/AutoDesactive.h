#pragma once
// Removes a short-lived object: after a delay once Init is called, on an
// animation-finished event, or when it is disabled, each under its switch.
// Animation events reach it by the names "OnAnimationPlayFinished",
// "OnAnimationPlayFinished2" and "Desactive".
#include <string>

#include "engine/engine.h"

namespace rf {

class AutoDesactive : public Component {
public:
    float Delay = 1;
    bool IgnoreTimeScale = false;  // count the delay in real time
    bool DismissByAnimEvent = false;
    bool DismissWhenInvisible = false;

    // Starts the delayed destroy; each call starts one more.
    void Init() { StartRoutine(DestorySelf()); }
    void OnAnimationPlayFinished(int animId);
    void OnAnimationPlayFinished2(const std::string& animId);
    // Deactivates the object without destroying it.
    void Desactive() { gameObject().SetActive(false); }

    void Awake() override;
    void OnDisable() override;

private:
    Routine DestorySelf();
};

}  // namespace rf
