#pragma once
// Opens a popup by its screen name through the screen switchboard, for tools
// such as the runner's `open NAME`. Names: SuccScreen, FailScreen,
// FailScreen:revive (the fail popup with the revive count-down running),
// PausedScreen, SkinReward, SettingScreen, ShopScreen.
#include <string>
#include <vector>

namespace rf {

// False, with the reason in `error`, for an unknown name, a missing switchboard
// or a popup that could not be built.
bool OpenPopupByName(const std::string& name, std::string* error = nullptr);
const std::vector<std::string>& PopupNames();

}  // namespace rf
