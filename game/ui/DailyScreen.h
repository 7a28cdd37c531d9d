#pragma once
// The daily popup: a month calendar with the solved dates marked, the player's statistics and
// the button that plays today's puzzle. A past date of this month or the month before plays
// for fun. The puzzle is made here, one slice a frame behind the "making today's puzzle" card,
// then handed to the game flow, which starts it (and closes the popup with every other).
#include <array>
#include <memory>
#include <optional>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level/LevelData.h"
#include "game/ui/UIScreen.h"

namespace rf {

class DailyPuzzleMaker;

class DailyScreen : public UIScreen {
public:
    static inline Ref<DailyScreen> Instance;
    static constexpr int kDayCells = 42;  // six weeks of seven, Monday first
    static constexpr int kSlicesPerFrame = 4;

    Ref<Text> MonthText;
    Ref<Text> TodayText;     // today's date and state
    Ref<Text> StatsText;     // levels won, stars, dailies, streaks, hints
    Ref<Text> StreakText;
    std::array<Ref<Button>, kDayCells> DayCells;  // "Day1" ... "Day42"
    Ref<Button> BtnPlayDaily;
    Ref<Button> BtnPrevMonth, BtnNextMonth;
    Ref<SceneObject> Making;  // the "making today's puzzle" card
    Ref<Text> MakingText;
    Ref<RectTransform> MakingBar;  // grows to MakingBarWidth as the work is done
    float MakingBarWidth = 400;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnClickPlayDaily();
    void OnClickDay(int cell);
    void OnClickPrevMonth();
    void OnClickNextMonth();
    void OnClickClose();

    // The share of today's puzzle made while the card shows; -1 when nothing is being made.
    static float MakingProgress();

private:
    void Refresh();
    void Play(int day);
    int m_month = 0;  // day number of the 1st of the month shown
    int m_today = 0;
    std::shared_ptr<DailyPuzzleMaker> m_maker;
};

}  // namespace rf
