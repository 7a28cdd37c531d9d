/*
 * Switches the permanent screens on and off for each game state and opens popups under their
 * containers. Awake hands the play code a set of callbacks in PlayLinks, through which it reaches
 * the screens without holding the manager. Popups go through OpenPopup, which records them in
 * m_popups; the name queries and the UI snapshot read that list. The state switches clear the
 * popup container, so a popup meant for the new state must be opened after the switch.
 */
#include "game/ui/UIManager.h"

#include <algorithm>

#include "game/daily/CalendarDay.h"
#include "game/level/PlayLinks.h"
#include "game/ui/GameScreen.h"
#include "game/ui/GuideScreen.h"
#include "game/ui/ScreenLinks.h"
#include "game/ui/UISingletonScreen.h"

namespace rf {
namespace {
SceneObject* ObjectOf(const Ref<UIScreen>& screen) {
    return screen ? &screen->gameObject() : nullptr;
}
SceneObject* ObjectOf(const Ref<Component>& c) {
    return c ? &c->gameObject() : nullptr;
}

// Gives nullptr for an unset screen or one without the link interface; callers test for that and
// do nothing.
IGameScreenLink* GameLink(const Ref<UIScreen>& screen) {
    return dynamic_cast<IGameScreenLink*>(screen.Get());
}
}  // namespace

void UIManager::Awake() {
    // A second manager destroys itself before it touches PlayLinks, so the callbacks keep pointing
    // at the first.
    if (Instance && Instance.Get() != this) {
        world().Destroy(&gameObject());
        return;
    }
    Instance = this;
    Ref<UIManager> self(this);
    PlayLinks& links = PlayLinks::Get();
    // Each callback tests its Ref first, so a call that comes after the manager is gone does
    // nothing.
    links.ShowGameUI = [self] {
        if (self) self->ShowGameUI();
    };
    links.ShowResultUI = [self] {
        if (self) self->ShowResultUI();
    };
    links.ShowSkinReward = [self] {
        if (self) self->ShowSkinReward();
    };
    links.ShowSuccScreen = [self] {
        if (self) self->ShowSuccScreen();
    };
    links.SetScore = [self](int score) {
        if (self) self->SetScore(score);
    };
    links.ResetGameScreen = [self](int level, float progress, int score, std::optional<int> dailyDay) {
        if (self) self->ResetGameScreen(level, progress, score, dailyDay);
    };
}

void UIManager::SetShown(SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Clears only the Popup container; the settings screen hangs under Top and stays open.
void UIManager::DestroyAllPopups() {
    // Everything under the popup container goes, whatever it is (coin counter copies too).
    if (Popup)
        for (auto& child : Popup->Children()) world().Destroy(child.get());
}

void UIManager::ShowHallUI() {
    SetShown(ObjectOf(GameScreen_), false);
    SetShown(ObjectOf(MainScreen_), true);
    SetShown(ObjectOf(TouchPad_), true);
    DestroyAllPopups();
}

void UIManager::ShowGameUI() {
    SetShown(ObjectOf(GameScreen_), true);
    SetShown(ObjectOf(MainScreen_), false);
    SetShown(ObjectOf(TouchPad_), true);
    DestroyAllPopups();
    // The main screen is already hidden here, but its flag is still cleared.
    if (auto* main = dynamic_cast<IMainScreenLink*>(MainScreen_.Get())) main->SetNeedClickToStart(false);
}

// Leaves the game screen as it was, unlike the hall and fail states.
void UIManager::ShowResultUI() {
    SetShown(ObjectOf(MainScreen_), false);
    SetShown(ObjectOf(TouchPad_), false);
    DestroyAllPopups();
}

// The open check asks the SingleScreens table, which the screen itself fills in Awake and clears
// in OnDestroy, so a repeated call adds no second copy.
void UIManager::ShowFailUI() {
    SetShown(ObjectOf(GameScreen_), false);
    if (!SingleScreens::IsOpen("FailScreen")) OpenPopup(FailureScreenTemplate, Popup, "fail screen");
}

void UIManager::ShowSuccScreen() {
    if (!SingleScreens::IsOpen("SuccScreen")) OpenPopup(SuccScreenTemplate, Popup, "success screen");
}

void UIManager::ShowPausedScreen() {
    if (!SingleScreens::IsOpen("PausedScreen")) OpenPopup(PausedScreenTemplate, Popup, "pause screen");
}

SceneObject* UIManager::ShowSkinReward() {
    return OpenPopup(SkinRewardTemplate, Popup, "train-skin reward");
}

void UIManager::ShowSettingScreen() {
    OpenPopup(SettingScreenTemplate, Top, "settings screen");
}

SceneObject* UIManager::ShowShopScreen() {
    return OpenPopup(ShopScreenTemplate, Popup, "shop");
}

// The template is looked up by name alone; an unknown name is logged and gives nullptr.
SceneObject* UIManager::ShowPopup(const std::string& templateName) {
    ObjectTemplate t;
    t.name = templateName;
    if (!t) {
        Log::Error("UIManager: no popup template named " + templateName);
        return nullptr;
    }
    return OpenPopup(t, Popup, templateName.c_str());
}

void UIManager::SetScore(int score) {
    if (auto* game = GameLink(GameScreen_)) game->SetScore(score);
}

void UIManager::SetProgresss(float progress) {
    if (auto* game = GameLink(GameScreen_)) game->SetProgresss(progress, false);
}

void UIManager::ResetGameScreen(int level, float progress, int score, std::optional<int> dailyDay) {
    auto* game = GameLink(GameScreen_);
    if (!game) return;
    // A daily board shows its day of the month in place of the level number, so a day dated the
    // 14th shows 14 and level is ignored.
    if (dailyDay) game->SetDaily(daily::DateOfDay(*dailyDay).Day);
    else game->SetLevel(level);
    game->SetProgresss(progress, false);
    game->SetScore(score);
}

// Returns nullptr, with nothing recorded, when the container is missing or the template builds no
// object.
SceneObject* UIManager::OpenPopup(const ObjectTemplate& tmpl, const Ref<SceneObject>& container,
                                  const char* what) {
    if (!container) {
        Log::Error(std::string("UIManager: no container for the ") + what);
        return nullptr;
    }
    SceneObject* popup = tmpl.Instantiate(container.Get());
    if (!popup) return nullptr;
    // Entries whose popup is gone are dropped at each opening, which keeps the list short and its
    // order oldest first.
    m_popups.erase(std::remove_if(m_popups.begin(), m_popups.end(), [](auto& p) { return !p; }),
                   m_popups.end());
    m_popups.emplace_back(popup);
    return popup;
}

// A screen counts only if its parents are active too and it is not being destroyed.
std::vector<std::string> UIManager::ActiveScreenNames() const {
    std::vector<std::string> out;
    for (SceneObject* o :
         {ObjectOf(MainScreen_), ObjectOf(GameScreen_), ObjectOf(GuideScreen_), ObjectOf(TouchPad_)})
        if (o && o->activeInHierarchy() && !o->IsDestroying()) out.push_back(o->name);
    return out;
}

// Compares the names of the popups' root objects, not the ScreenName used by SingleScreens.
bool UIManager::IsPopupOpen(const std::string& name) const {
    auto names = OpenPopupNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> UIManager::OpenPopupNames() const {
    std::vector<std::string> out;
    // A popup being destroyed is left out even while its Ref is still set.
    for (auto& p : m_popups)
        if (p && !p->IsDestroying()) out.push_back(p->name);
    return out;
}

// Without a manager the defaults stand: empty lists, guide "none" and undo false.
UIStateSnapshot SnapshotUIState() {
    UIStateSnapshot s;
    if (UIManager::Instance) {
        s.active = UIManager::Instance->ActiveScreenNames();
        s.popups = UIManager::Instance->OpenPopupNames();
        // If the screen is not a GameScreen, nothing pulses and undo stays false.
        auto* game = dynamic_cast<GameScreen*>(UIManager::Instance->GameScreen_.Get());
        if (game && game->IsResetPulsing() && game->BtnResset)
            s.pulsing.push_back(game->BtnResset->gameObject().name);
        if (game && game->IsSoundCueOn() && game->BtnSetting) s.pulsing.push_back(game->BtnSetting->name);
        s.undo = game && game->IsUndoShown();
        if (auto* guide = dynamic_cast<GuideScreen*>(UIManager::Instance->GuideScreen_.Get()))
            s.guide = GuideName(guide->Shown());
    }
    return s;
}

}  // namespace rf
