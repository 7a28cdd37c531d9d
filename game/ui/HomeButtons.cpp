/*
 * Opens the daily and levels popups, skipping the call when that popup is already open, and each
 * frame mirrors one object's visibility onto a button group and today's puzzle state onto a label.
 */
#include "game/ui/HomeButtons.h"

#include "game/core/Game.h"
#include "game/player/PlayerRecords.h"
#include "game/ui/UIManager.h"

namespace rf {

void OpenDailyScreen() {
    if (UIManager::Instance && !UIManager::Instance->IsPopupOpen(kDailyScreenTemplate))
        UIManager::Instance->ShowPopup(kDailyScreenTemplate);
}

void OpenLevelsScreen() {
    if (UIManager::Instance && !UIManager::Instance->IsPopupOpen(kLevelsScreenTemplate))
        UIManager::Instance->ShowPopup(kLevelsScreenTemplate);
}

std::string HomeButtons::TodayLabel() {
    const PlayerRecords& records = Game::Records();
    switch (records.StateOf(records.Today())) {
        case DailyState::New: return "NEW";
        case DailyState::InPlay: return "IN PLAY";
        case DailyState::Solved: return "SOLVED";
    }
    return "NEW";
}

void HomeButtons::LateUpdate() {
    const bool shown = Follow && Follow->activeSelf();
    // An unset Follow counts as hidden, so the group hides with it. Comparing first means
    // SetActive runs only on a change.
    if (Group && Group->activeSelf() != shown) Group->SetActive(shown);
    if (shown && DailyState) {
        std::string label = TodayLabel();
        if (DailyState->text != label) DailyState->text = label;
    }
}

}  // namespace rf
