/*
 * Shows one month of daily puzzles and prepares the chosen one before handing it to the game flow.
 * Dates are plain day numbers, so cells and months are compared and stepped with integer
 * arithmetic. Refresh redraws the page from the player's records, m_today and m_month, and the
 * paging buttons only move m_month and refresh. A day whose layout is remembered starts at once;
 * for another, Play creates m_maker and Update steps it to the end. A set m_maker is what marks a
 * puzzle as in the making and blocks a second request.
 */
#include "game/ui/DailyScreen.h"

#include "engine/ui/rect_transform.h"
#include "game/core/Game.h"
#include "game/daily/CalendarDay.h"
#include "game/level/GamePlay.h"
#include "game/level/tools/DailyPuzzle.h"
#include "game/player/PlayerRecords.h"
#include "game/ui/ScreenServices.h"
#include "game/ui/ScreenTools.h"

namespace rf {

namespace {
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

const Color kSolved = Color::Rgb(0x4CAF6A);
const Color kToday = Color::Rgb(0x3D7DE0);
const Color kPlayable = Color::Rgb(0x8A97B8);
const Color kLocked = Color::Rgb(0xD9D4C8);

std::string MonthTitle(int firstOfMonth) {
    const daily::CalendarDate d = daily::DateOfDay(firstOfMonth);
    // Month counts from 1 and the table from 0.
    return std::string(kMonths[d.Month - 1]) + " " + std::to_string(d.Year);
}
}  // namespace

float DailyScreen::MakingProgress() {
    DailyScreen* s = Instance.Get();
    return s && s->m_maker ? s->m_maker->Progress() : -1.f;
}

void DailyScreen::Awake() { Instance = Ref<DailyScreen>(this); }

void DailyScreen::OnDestroy() {
    // A newer screen may already have registered itself, so only the current holder clears the
    // shared reference.
    if (Instance.Get() == this) Instance = nullptr;
}

void DailyScreen::Start() {
    PlayerRecords& records = Game::Records();
    records.SeeClock();
    // Today is read once, so the calendar and its limits keep to the same date if midnight passes
    // while the popup is open.
    m_today = records.Today();
    m_month = daily::FirstOfMonth(m_today);
    screens::SetShown(Making, false);
    Refresh();
}

void DailyScreen::Refresh() {
    const PlayerRecords& records = Game::Records();
    const daily::DailyLedger ledger = records.Ledger();
    if (MonthText) MonthText->text = MonthTitle(m_month);
    if (TodayText)
        TodayText->text = "Today " + daily::DateText(m_today) + ": " + DailyStateName(records.StateOf(m_today));
    const PlayerStats s = records.Stats();
    if (StreakText)
        StreakText->text = "Streak " + std::to_string(s.CurrentStreak) + "   Longest " + std::to_string(s.LongestStreak);
    if (StatsText)
        StatsText->text = "Levels won " + std::to_string(s.LevelsWon) + "   Stars " + std::to_string(s.Stars) +
                          "\nDailies solved " + std::to_string(s.DailiesSolved) + "   Hints used " +
                          std::to_string(s.HintsUsed);

    const int lead = daily::Weekday(m_month);  // empty cells before the 1st
    const daily::CalendarDate first = daily::DateOfDay(m_month);
    const int days = daily::DaysInMonth(first.Year, first.Month);
    for (int i = 0; i < kDayCells; ++i) {
        Button* cell = DayCells[static_cast<size_t>(i)].Get();
        if (!cell) continue;
        // In a month with two empty leading cells, cell 2 becomes the 1st, while cells 0 and 1
        // give -1 and 0 and are hidden. Six empty cells and 31 days need 37 cells, so every month
        // fits in the 42.
        const int n = i - lead + 1;  // day of the month
        const bool inMonth = n >= 1 && n <= days;
        cell->gameObject().SetActive(inMonth);
        if (!inMonth) continue;
        const int day = m_month + n - 1;
        const bool solved = daily::IsSolved(ledger, day);
        const bool playable = daily::IsPlayable(day, m_today);
        cell->interactable = playable;
        // The order sets the priority: a solved day keeps the solved colour even when it is today
        // or can no longer be played.
        if (auto* image = cell->gameObject().GetComponent<Image>())
            image->color = solved ? kSolved : day == m_today ? kToday : playable ? kPlayable : kLocked;
        if (auto* label = cell->gameObject().GetComponentInChildren<Text>()) label->text = std::to_string(n);
    }
    // Months with a playable date: this one and the one before.
    if (BtnPrevMonth) BtnPrevMonth->interactable = m_month > daily::FirstOfPreviousMonth(m_today);
    // The paging buttons use the same limits as the guards in their click handlers; change them
    // together.
    if (BtnNextMonth) BtnNextMonth->interactable = m_month < daily::FirstOfMonth(m_today);
    if (BtnPlayDaily) BtnPlayDaily->interactable = !m_maker;
}

void DailyScreen::OnClickPlayDaily() { Play(m_today); }

void DailyScreen::OnClickDay(int cell) {
    // This reverses the cell mapping in Refresh: with two empty leading cells, cell 2 gives
    // m_month itself, the 1st.
    const int day = m_month + cell - daily::Weekday(m_month);
    if (daily::IsPlayable(day, m_today)) Play(day);
}

void DailyScreen::OnClickPrevMonth() {
    if (m_month <= daily::FirstOfPreviousMonth(m_today)) return;
    // The day before the 1st lies in the previous month, whatever its length.
    m_month = daily::FirstOfMonth(m_month - 1);
    Refresh();
}

void DailyScreen::OnClickNextMonth() {
    if (m_month >= daily::FirstOfMonth(m_today)) return;
    // From the 1st, 31 days on is always inside the next month: the 1st after a 31-day month, the
    // 4th after a 28-day February.
    m_month = daily::FirstOfMonth(m_month + 31);
    Refresh();
}

void DailyScreen::OnClickClose() { world().Destroy(&gameObject()); }

void DailyScreen::Play(int day) {
    // Calendar cells stay clickable while a puzzle is being made, so a second choice is dropped
    // here.
    if (m_maker) return;
    if (HasDailyLayout(day)) {  // made earlier this run: it starts at once
        if (GamePlay* flow = screens::Flow()) flow->PlayDaily(day);
        return;
    }
    m_maker = std::make_shared<DailyPuzzleMaker>(day);
    screens::SetShown(Making, true);
    if (MakingText) MakingText->text = "Making today's puzzle";
    // Only the width shows progress; the bar keeps the height it was laid out with.
    if (MakingBar) MakingBar->SetSizeDelta({0, MakingBar->sizeDelta().y});
    // With m_maker now set, this redraw disables the play button.
    Refresh();
}

// A few slices a frame (a fixed number, so a seeded run repeats frame for frame): about a
// second for the heaviest day natively, a few in a phone's browser.
void DailyScreen::Update() {
    if (!m_maker) return;
    bool done = false;
    // The loop ends as soon as Step reports done, so a finished maker is not stepped again.
    for (int i = 0; i < kSlicesPerFrame && !done; ++i) done = m_maker->Step();
    if (MakingBar) MakingBar->SetSizeDelta({MakingBarWidth * m_maker->Progress(), MakingBar->sizeDelta().y});
    if (!done) return;
    // Moving the pointer out empties m_maker before anything below runs, so Refresh enables the
    // play button again. The local pointer keeps the maker alive while its day and result are
    // read.
    std::shared_ptr<DailyPuzzleMaker> maker = std::move(m_maker);
    screens::SetShown(Making, false);
    if (!maker->Result()) {
        Log::Error("daily: no puzzle could be made for " + daily::DateText(maker->Day()));
        Refresh();
        return;
    }
    // The layout is stored before PlayDaily, which receives only the day number. Choosing the same
    // day again then takes the short path in Play.
    RememberDailyLayout(maker->Day(), maker->Result()->Level);
    if (GamePlay* flow = screens::Flow()) flow->PlayDaily(maker->Day());
}

}  // namespace rf
