#pragma once
// The pause popup: game time stands still while it is open; a click anywhere
// on it closes it.
#include "engine/engine.h"
#include "engine/ui/pointer_events.h"
#include "game/ui/UISingletonScreen.h"

namespace rf {

class PausedScreen : public UISingletonScreen<PausedScreen>, public IPointerClickHandler {
public:
    static constexpr const char* ScreenName = "PausedScreen";

    void Start() override { Time::timeScale = 0; }
    void OnDestroy() override {
        UISingletonScreen<PausedScreen>::OnDestroy();
        Time::timeScale = 1;
    }
    void OnPointerClick(PointerEventData&) override { world().Destroy(&gameObject()); }
};

}  // namespace rf
