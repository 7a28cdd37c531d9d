#pragma once
// The home view's way to the daily puzzle and the level map: the buttons stand beside the start
// button while it shows (the run's first view, before play), and the settings popup offers the
// same two at any time. The daily button reads today's state: "NEW", "IN PLAY" or "SOLVED".
#include <string>

#include "engine/engine.h"
#include "engine/ui/text.h"

namespace rf {

// Template names of the three popups of our own (opened through UIManager::ShowPopup).
inline constexpr const char* kDailyScreenTemplate = "DailyScreen";
inline constexpr const char* kLevelsScreenTemplate = "LevelsScreen";
inline constexpr const char* kDailyWinTemplate = "DailyWinScreen";

void OpenDailyScreen();
void OpenLevelsScreen();

class HomeButtons : public Component {
public:
    Ref<SceneObject> Follow;  // the start button: shown while it is
    Ref<SceneObject> Group;   // the daily and levels buttons
    Ref<Text> DailyState;

    // After every Update, so the buttons show in the very frame the start button does.
    void LateUpdate() override;
    // "NEW", "IN PLAY", "SOLVED" for today.
    static std::string TodayLabel();
};

}  // namespace rf
