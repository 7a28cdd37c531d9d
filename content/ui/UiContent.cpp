/*
 * Ties template names to the functions that build them, then builds the main, game and guide
 * screens and the notice bar straight onto the canvas and hands the components found on them to
 * the UIManager. Popups are handed over as template names only. Last, the PlayLinks callbacks are
 * filled, so that level play's calls reach the game screen built here.
 */
#include "content/ui/UiContent.h"

#include "content/ui/UiTemplates.h"
#include "game/level/PlayLinks.h"
#include "game/ui/CoinUI.h"
#include "game/ui/GameScreen.h"
#include "game/ui/GuideScreen.h"
#include "game/ui/HomeButtons.h"
#include "game/ui/LevelGuide.h"
#include "game/ui/MainScreen.h"
#include "game/ui/SkipButton.h"
#include "game/ui/UIManager.h"

namespace rf::content {

void RegisterUiTemplates() {
    const std::pair<const char*, Templates::Builder> templates[] = {
        {kMainScreenTemplate, ui::BuildMainScreen},       {kGameScreenTemplate, ui::BuildGameScreen},
        {kGuideScreenTemplate, ui::BuildGuideScreen},     {kCoinUiTemplate, ui::BuildCoinUi},
        {kSuccScreenTemplate, ui::BuildSuccScreen},       {kFailScreenTemplate, ui::BuildFailScreen},
        {kReviveScreenTemplate, ui::BuildReviveScreen},   {kPausedScreenTemplate, ui::BuildPausedScreen},
        {kSkinRewardTemplate, ui::BuildSkinReward},       {kSettingScreenTemplate, ui::BuildSettingScreen},
        {kScoreTipTemplate, ui::BuildScoreTip},           {kShopScreenTemplate, ui::BuildShopScreen},
        {kShopPageTemplate, ui::BuildShopPage},
        {kDailyScreenTemplate, ui::BuildDailyScreen},     {kDailyWinTemplate, ui::BuildDailyWinScreen},
        {kLevelsScreenTemplate, ui::BuildLevelsScreen},
    };
    for (const auto& [name, builder] : templates) Templates::Register(name, builder);
}

void InstallScreens(UIManager& manager) {
    RegisterUiTemplates();
    // The canvas is taken to be the parent of the popup container. Without one the templates stay
    // registered, but no screen is built and no link is set.
    SceneObject* canvas = manager.Popup ? manager.Popup->parent() : nullptr;
    if (!canvas) {
        Log::Error("InstallScreens: the screen manager has no popup container on a canvas");
        return;
    }
    // The permanent screens lie above the touch surface and below the banner and the popups.
    int index = manager.TouchPad_ ? manager.TouchPad_->transform().GetSiblingIndex() + 1 : 0;
    // Each call takes the next sibling index, so the order of the calls is the drawing order. With
    // the touch pad at index 2 the screens land at 3, 4 and 5; without a touch pad they start at
    // 0, beneath the canvas's other children.
    auto place = [&](SceneObject* screen) {
        screen->transform().SetSiblingIndex(index++);
        return screen;
    };
    SceneObject* mainScreen = place(ui::BuildMainScreen(canvas));
    SceneObject* gameScreen = place(ui::BuildGameScreen(canvas));
    SceneObject* guideScreen = place(ui::BuildGuideScreen(canvas));
    ui::BuildNoticeBar(canvas);  // the last child: drawn over the popups and the banner

    GameScreen* game = gameScreen->GetComponent<GameScreen>();
    manager.MainScreen_ = mainScreen->GetComponent<MainScreen>();
    manager.GameScreen_ = game;
    auto* guide = guideScreen->GetComponent<GuideScreen>();
    manager.GuideScreen_ = guide;
    auto* levelGuide = manager.gameObject().AddComponent<LevelGuide>();
    levelGuide->Screen = guide;
    levelGuide->GoalLine.Reset(gameScreen->FindDescendant("GoalLine"));
    levelGuide->PassengerLine.Reset(gameScreen->FindDescendant("PassengerLine"));
    // Assigned only when the counter is found, so otherwise the manager keeps the value it had.
    if (SceneObject* counter = gameScreen->FindDescendant("CoinUI")) manager.CoinUi = counter;
    // Only the names are set here; each must equal a name registered in RegisterUiTemplates.
    manager.CoinUiTemplate.name = kCoinUiTemplate;
    manager.SuccScreenTemplate.name = kSuccScreenTemplate;
    manager.FailureScreenTemplate.name = kFailScreenTemplate;
    manager.ReviveScreenTemplate.name = kReviveScreenTemplate;
    manager.PausedScreenTemplate.name = kPausedScreenTemplate;
    manager.SkinRewardTemplate.name = kSkinRewardTemplate;
    manager.SettingScreenTemplate.name = kSettingScreenTemplate;
    manager.ScoreTipTemplate.name = kScoreTipTemplate;
    manager.ShopScreenTemplate.name = kShopScreenTemplate;

    // The callbacks stay in PlayLinks and may outlast the screen, so they capture a Ref, which
    // tests false once the screen is gone, and the call then does nothing.
    Ref<GameScreen> screen(game);
    PlayLinks& links = PlayLinks::Get();
    links.GameScreenOnGameStart = [screen] {
        if (screen) screen->OnGameStart();
    };
    links.GameScreenHide = [screen] {
        if (screen) screen->Hide();
    };
    links.GameScreenShowOnSuccess = [screen] {
        if (screen) screen->ShowOnSuccess();
    };
    links.GameScreenOnClickStart = [screen] {
        if (screen) screen->OnClickStart();
    };
    links.GameScreenPulseReset = [screen](bool on) {
        if (screen) screen->PulseReset(on);
    };
    links.GameScreenShowUndo = [screen](bool on) {
        if (screen) screen->ShowUndo(on);
    };
    // Looks the manager up when called rather than capturing it, so it uses whichever instance
    // exists then.
    links.ShowDailyWin = [] {
        if (UIManager::Instance) UIManager::Instance->ShowPopup(kDailyWinTemplate);
    };
    links.HideSkipButton = [screen] {
        if (screen && screen->SkipButton_) screen->SkipButton_->Hide();
    };
}

}  // namespace rf::content
