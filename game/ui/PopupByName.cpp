/*
 * Maps each popup name to a function that opens it through the UIManager and reports whether it is
 * there afterwards. One static table serves both the lookup and the list of names, so adding an
 * entry makes a popup openable and listed. OpenPopupByName turns each kind of failure into its own
 * message.
 */
#include "game/ui/PopupByName.h"

#include <algorithm>
#include <functional>
#include <map>

#include "game/ui/FailScreen.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISingletonScreen.h"

namespace rf {
namespace {
// Each opener answers whether a popup of that kind is open afterwards.
const std::map<std::string, std::function<bool(UIManager&)>>& Openers() {
    // Built on the first call. The map keeps its keys sorted, so PopupNames lists FailScreen first
    // and SuccScreen last, whatever the order here.
    static const std::map<std::string, std::function<bool(UIManager&)>> openers = {
        {"SuccScreen",
         [](UIManager& ui) {
             ui.ShowSuccScreen();
             // Asks whether the screen is open, not whether this call opened it, so one that was
             // already open counts as success.
             return SingleScreens::IsOpen("SuccScreen");
         }},
        {"FailScreen",
         [](UIManager& ui) {
             ui.ShowFailUI();
             return SingleScreens::IsOpen("FailScreen");
         }},
        {"FailScreen:revive",
         [](UIManager& ui) {
             ui.ShowFailUI();
             // The cast gives null both for a missing screen and for one of another type, and
             // either is reported as a failure.
             auto* fail = dynamic_cast<FailScreen*>(SingleScreens::Get("FailScreen"));
             if (fail) fail->Show(true);
             return fail != nullptr;
         }},
        {"PausedScreen",
         [](UIManager& ui) {
             ui.ShowPausedScreen();
             return SingleScreens::IsOpen("PausedScreen");
         }},
        {"SkinReward", [](UIManager& ui) { return ui.ShowSkinReward() != nullptr; }},
        {"SettingScreen",
         [](UIManager& ui) {
             // Success is judged by growth of the popup list: going from 1 open popup to 2 counts,
             // staying at 1 does not.
             size_t before = ui.OpenPopupNames().size();
             ui.ShowSettingScreen();
             return ui.OpenPopupNames().size() > before;
         }},
        {"ShopScreen", [](UIManager& ui) { return ui.ShowShopScreen() != nullptr; }},
    };
    return openers;
}
}  // namespace

const std::vector<std::string>& PopupNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (auto& [name, open] : Openers()) out.push_back(name);
        return out;
    }();
    return names;
}

bool OpenPopupByName(const std::string& name, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    auto it = Openers().find(name);
    if (it == Openers().end()) {
        std::string known;
        for (auto& n : PopupNames()) known += (known.empty() ? "" : ", ") + n;
        return fail("no popup named \"" + name + "\" (known: " + known + ")");
    }
    // Tested after the name, so a misspelt name is reported as such even in a scene with no
    // manager.
    if (!UIManager::Instance) return fail("no screen manager in the scene");
    if (!it->second(*UIManager::Instance)) return fail("the popup \"" + name + "\" could not be opened");
    return true;
}

}  // namespace rf
