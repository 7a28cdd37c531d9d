#pragma once
// The screen switchboard: shows and hides the permanent screens for the hall,
// gaming and result states and opens popups from object templates.
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/ui/UIScreen.h"

namespace rf {

class UIManager : public Component {
public:
    static inline Ref<UIManager> Instance;

    // Wired in the scene, in this order.
    Ref<SceneObject> CoinUi;  // the coin counter (its object carries the counter component)
    Ref<SceneObject> Top;     // container of the settings screen, above the popups
    Ref<SceneObject> Popup;   // container of the popups
    Ref<SceneObject> ScoreTipRoot;
    Ref<UIScreen> MainScreen_;
    Ref<UIScreen> GameScreen_;
    Ref<UIScreen> GuideScreen_;
    Ref<Component> TouchPad_;
    ObjectTemplate SuccScreenTemplate;
    ObjectTemplate FailureScreenTemplate;
    ObjectTemplate ReviveScreenTemplate;
    ObjectTemplate PausedScreenTemplate;
    ObjectTemplate SkinRewardTemplate;
    ObjectTemplate SettingScreenTemplate;
    ObjectTemplate ScoreTipTemplate;
    // Builder of a copy of the coin counter, for the coin flights.
    ObjectTemplate CoinUiTemplate;
    // The shop; no screen opens it (the runner can).
    ObjectTemplate ShopScreenTemplate;

    void Awake() override;

    void ShowHallUI();
    void ShowGameUI();
    void ShowResultUI();
    void ShowReviveUI() {}
    void ShowFailUI();
    void ShowSuccScreen();
    void ShowPausedScreen();
    // Returns the root object of the new popup (nullptr when it could not be built).
    SceneObject* ShowSkinReward();
    void ShowSettingScreen();
    // Opens the shop under the popup container; returns its root object (nullptr when it could not be built).
    SceneObject* ShowShopScreen();
    // Opens a popup from the template of that name under the popup container (the daily, the
    // level map and the daily's card); its root object, nullptr when it could not be built.
    SceneObject* ShowPopup(const std::string& templateName);
    bool IsPopupOpen(const std::string& name) const;
    void SetScore(int score);
    void SetProgresss(float progress);
    void ResetGameScreen(int level, float progress, int score, std::optional<int> dailyDay = std::nullopt);

    // Names of the permanent screens that are shown, in field order.
    std::vector<std::string> ActiveScreenNames() const;
    // Names of the popups opened through the manager that are still open, oldest first.
    std::vector<std::string> OpenPopupNames() const;

private:
    SceneObject* OpenPopup(const ObjectTemplate& tmpl, const Ref<SceneObject>& container, const char* what);
    void DestroyAllPopups();
    static void SetShown(SceneObject* object, bool shown);

    std::vector<Ref<SceneObject>> m_popups;
};

// What the runner's dump shows of the UI: {"active": [...], "popups": [...], "pulsing": [...], "guide": "none",
// "undo": false}.
struct UIStateSnapshot {
    std::vector<std::string> active;
    std::vector<std::string> popups;
    std::vector<std::string> pulsing;  // buttons calling for attention
    std::string guide = "none";  // the guide overlay's hand ("swipe") or card on screen
    bool undo = false;           // the in-game screen's undo button is shown
};
UIStateSnapshot SnapshotUIState();

}  // namespace rf
