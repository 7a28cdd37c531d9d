#pragma once
// The screens and popups of the game as object templates on the 720 x 1280
// canvas, and the step that puts the permanent screens on the main scene's
// canvas and points the screen switchboard at them.
//
// Every object a screen refers to is named after its field (BtnNext, BtnVideo,
// TouchMask, ...); the other buttons carry the names listed in docs/ui-names.md.
#include "engine/engine.h"

namespace rf {
class UIManager;
}

namespace rf::content {

// Template names.
inline constexpr const char* kMainScreenTemplate = "MainScreen";
inline constexpr const char* kGameScreenTemplate = "GameScreen";
inline constexpr const char* kGuideScreenTemplate = "GuideScreen";
inline constexpr const char* kCoinUiTemplate = "CoinUI";
inline constexpr const char* kSuccScreenTemplate = "SuccScreen";
inline constexpr const char* kFailScreenTemplate = "FailScreen";
inline constexpr const char* kReviveScreenTemplate = "ReviveScreen";
inline constexpr const char* kPausedScreenTemplate = "PausedScreen";
inline constexpr const char* kSkinRewardTemplate = "SkinReward";
inline constexpr const char* kSettingScreenTemplate = "SettingScreen";
inline constexpr const char* kScoreTipTemplate = "ScoreTip";
inline constexpr const char* kShopScreenTemplate = "ShopScreen";
inline constexpr const char* kShopPageTemplate = "ShopPage";

// Makes every screen and popup template known; calling it again changes nothing.
void RegisterUiTemplates();

// Builds the home screen (hidden), the in-game screen with the coin counter and
// the guide overlay (hidden) on the canvas that holds the manager's popup
// container, right above the touch surface; points the manager at them and at
// every popup template; and connects level play's calls into the in-game
// screen. Call it before the manager wakes.
void InstallScreens(UIManager& manager);

}  // namespace rf::content
