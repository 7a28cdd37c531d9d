/*
 * Fills the progress widget from the live game flow. RefreshResultUI reads the level and progress,
 * passes them to SetLevel and SetProgresss, then shows one of the two result lines and hides the
 * other. A label or bar that is not set is skipped.
 */
#include "game/ui/ProgressUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math.h"
#include "game/level/GamePlay.h"
#include "game/ui/ScreenServices.h"

namespace rf {
namespace {
void SetText(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}
void SetShown(const Ref<Text>& label, bool shown) {
    if (label) label->gameObject().SetActive(shown);
}
}  // namespace

void ProgressUI::SetLevel(int level) {
    SetText(CurrLevelNum1, std::to_string(level));
    SetText(CurrLevelNum2, std::to_string(level));
    // Saturates, so the largest int stays as it is instead of overflowing.
    SetText(NextLevelNum1, std::to_string(SaturatingAdd(level, 1)));
    SetText(NextLevelNum2, std::to_string(SaturatingAdd(level, 1)));
}

void ProgressUI::SetProgresss(float progress) {
    // Clamped first, so the fill stays within the range: with a range of 0.2 to 0.9, progress 0.5
    // fills 0.55 and progress 2 fills 0.9.
    float t = std::clamp(progress, 0.f, 1.f);
    if (ProgressBar) ProgressBar->SetFillAmount(ProgressBarRange.x + (ProgressBarRange.y - ProgressBarRange.x) * t);
}

void ProgressUI::RefreshResultUI(bool cleared) {
    GamePlay* flow = screens::Flow();
    const int level = screens::CurrentLevel();
    const float progress = flow ? flow->Progress() : 0.f;
    SetLevel(level);
    SetProgresss(progress);
    if (cleared) {
        SetShown(CleardText, true);
        SetText(CleardText, Format("Level {0} cleared!", {std::to_string(level)}));
        SetShown(CompletedText, false);
    } else {
        SetShown(CleardText, false);
        SetShown(CompletedText, true);
        // Cut off, not rounded: 0.999 reads as 99%, so a nearly finished level is not shown as
        // complete.
        int percent = static_cast<int>(std::trunc(progress * 100));
        SetText(CompletedText, Format("{0}% completed", {std::to_string(percent)}));
    }
}

}  // namespace rf
