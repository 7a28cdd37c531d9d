// The popups of the daily puzzle and the level map: the daily's calendar and statistics, the
// card after a daily win, and the chapters of levels with their stars.
#include "content/look/palette.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTemplates.h"
#include "game/ui/DailyScreen.h"
#include "game/ui/DailyWinScreen.h"
#include "game/ui/LevelsScreen.h"

namespace rf::content::ui {
namespace {
SceneObject* Root(const std::string& name, SceneObject* parent) {
    RectTransform* root = Stretch(name, parent);
    root->gameObject().SetActive(false);
    Shade(&root->gameObject());
    return &root->gameObject();
}

// Shrunk to fit a screen too short for it (a phone on its side).
SceneObject* Window(SceneObject* root, Vec2 size) {
    SceneObject* window = &Panel("Window", root, anchor::Center, {0, 0}, size, palette::Paper, 36)->gameObject();
    window->AddComponent<FitInParent>();
    return window;
}
}  // namespace

SceneObject* BuildDailyScreen(SceneObject* parent) {
    SceneObject* o = Root("DailyScreen", parent);
    auto* screen = o->AddComponent<DailyScreen>();
    // Every control is at least 88 units (44 CSS pixels on a 360-pixel-wide phone); the window is
    // as tall as six weeks of such days need, with the statistics below the last week.
    SceneObject* window = Window(o, {690, 1110});
    Text* title = Label("Title", window, anchor::Top, {0, -56}, {520, 70}, "DAILY PUZZLE", 50, palette::Ink, true);
    screen->TodayText = Label("TodayText", window, anchor::Top, {0, -112}, {480, 44}, "", 30, palette::Ink);
    screen->StreakText =
        Label("StreakText", window, anchor::Top, {0, -156}, {600, 44}, "", 32, palette::Ink, true);
    // On a phone on its side: the day, the statistics and the play button on the left, the
    // calendar on the right (clear of the close button in the corner).
    constexpr float kCalendarX = 230, kRaise = 160;  // the calendar's centre, and how much higher it starts
    InLandscape(window, anchor::Center, {0, 0}, {1300, 740});  // fits a 16:9 phone on its side
    InLandscape(title, anchor::Top, {-360, -56});
    InLandscape(screen->TodayText.Get(), anchor::Top, {-360, -112});
    InLandscape(screen->StreakText.Get(), anchor::Top, {-360, -156}, {520, 44});

    screen->BtnPrevMonth = IconButton("BtnPrevMonth", window, anchor::Top, {-276, -226}, 88, palette::Blue,
                                      "ui/icon_left", Call(screen, &DailyScreen::OnClickPrevMonth));
    screen->BtnNextMonth = IconButton("BtnNextMonth", window, anchor::Top, {276, -226}, 88, palette::Blue,
                                      "ui/icon_right", Call(screen, &DailyScreen::OnClickNextMonth));
    screen->MonthText = Label("MonthText", window, anchor::Top, {0, -226}, {400, 56}, "", 38, palette::Ink, true);
    InLandscape(screen->BtnPrevMonth.Get(), anchor::Top, {kCalendarX - 276, -226 + kRaise});
    InLandscape(screen->BtnNextMonth.Get(), anchor::Top, {kCalendarX + 276, -226 + kRaise});
    InLandscape(screen->MonthText.Get(), anchor::Top, {kCalendarX, -226 + kRaise});
    const char* const weekdays[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    constexpr float kCell = 92, kTop = -290;
    for (int c = 0; c < 7; ++c) {
        Text* day = Label(std::string("Weekday") + weekdays[c], window, anchor::Top,
                          {(static_cast<float>(c) - 3) * kCell, kTop}, {kCell, 36}, weekdays[c], 24, palette::GreyDark, true);
        InLandscape(day, anchor::Top, {kCalendarX + (static_cast<float>(c) - 3) * kCell, kTop + kRaise});
    }
    for (int i = 0; i < DailyScreen::kDayCells; ++i) {
        const int row = i / 7, col = i % 7;
        Ref<DailyScreen> ref(screen);
        Button* cell = MakeButton("Day" + std::to_string(i + 1), window, anchor::Top,
                                  {(static_cast<float>(col) - 3) * kCell, kTop - 66 - static_cast<float>(row) * kCell},
                                  {kCell - 4, kCell - 4}, palette::Grey, " ", 28, [ref, i] {
                                      if (ref) ref->OnClickDay(i);
                                  });
        screen->DayCells[static_cast<size_t>(i)] = cell;
        InLandscape(cell, anchor::Top,
                    {kCalendarX + (static_cast<float>(col) - 3) * kCell, kTop + kRaise - 66 - static_cast<float>(row) * kCell});
    }
    screen->StatsText = Label("StatsText", window, anchor::Bottom, {0, 205}, {600, 80}, "", 28, palette::Ink);
    screen->BtnPlayDaily = MakeButton("BtnPlayDaily", window, anchor::Bottom, {0, 95}, {420, 110}, palette::Green,
                                      "PLAY TODAY", 44, Call(screen, &DailyScreen::OnClickPlayDaily));
    InLandscape(screen->StatsText.Get(), anchor::Bottom, {-360, 205}, {540, 80});
    InLandscape(screen->BtnPlayDaily.Get(), anchor::Bottom, {-360, 95});
    IconButton("BtnDailyClose", window, anchor::TopRight, {-50, -50}, 88, palette::Red, "ui/icon_close",
               Call(screen, &DailyScreen::OnClickClose));

    // The card over the calendar while the puzzle is being made.
    Image* making = Panel("Making", window, anchor::Center, {0, 40}, {560, 220}, palette::Ink, 30);
    InLandscape(making, anchor::Center, {kCalendarX, -10});
    screen->Making = &making->gameObject();
    screen->MakingText =
        Label("MakingText", &making->gameObject(), anchor::Center, {0, 40}, {520, 60}, "", 34, palette::White, true);
    Panel("MakingTrack", &making->gameObject(), anchor::Center, {0, -40}, {400, 24}, palette::GreyDark, 12);
    RectTransform* bar = Node("MakingBar", &making->gameObject(), anchor::Center, {-200, -40}, {0, 24});
    bar->SetPivot({0, 0.5f});
    bar->SetAnchoredPosition({-200, -40});
    AddImage(bar, palette::Green, "", 12);
    screen->MakingBar = bar;
    screen->MakingBarWidth = 400;

    o->SetActive(true);
    return o;
}

SceneObject* BuildDailyWinScreen(SceneObject* parent) {
    SceneObject* o = Root("DailyWinScreen", parent);
    auto* screen = o->AddComponent<DailyWinScreen>();
    SceneObject* window = Window(o, {640, 880});
    Text* title = Label("Title", window, anchor::Top, {0, -60}, {520, 70}, "DAILY SOLVED", 50, palette::Ink, true);
    RectTransform* board = Node("BoardPicture", window, anchor::Top, {0, -260}, {300, 300});
    screen->BoardPicture = board;
    screen->BoardSide = 300;
    screen->ShareLine = Label("ShareLine", window, anchor::Top, {0, -470}, {590, 110}, "", 25, palette::Ink, true);
    screen->StreakText = Label("StreakText", window, anchor::Top, {0, -560}, {580, 50}, "", 36, palette::Ink, true);
    screen->CoinsText = Label("CoinsText", window, anchor::Top, {0, -615}, {580, 50}, "", 36, palette::OrangeDark, true);
    screen->SharedText = Label("SharedText", window, anchor::Bottom, {0, 215}, {580, 40}, "", 26, palette::GreyDark);
    Button* share = MakeButton("BtnShare", window, anchor::Bottom, {-150, 110}, {260, 100}, palette::Blue, "SHARE", 40,
                               Call(screen, &DailyWinScreen::OnClickShare));
    Button* done = MakeButton("BtnDailyDone", window, anchor::Bottom, {150, 110}, {260, 100}, palette::Green, "DONE", 40,
                              Call(screen, &DailyWinScreen::OnClickDone));
    // On a phone on its side: the title and the board on the left, the words and the buttons
    // on the right.
    InLandscape(window, anchor::Center, {0, 0}, {1200, 600});
    InLandscape(title, anchor::Top, {-300, -60});
    InLandscape(board, anchor::Top, {-300, -300});
    InLandscape(screen->ShareLine.Get(), anchor::Top, {300, -110}, {540, 110});
    InLandscape(screen->StreakText.Get(), anchor::Top, {300, -200}, {540, 50});
    InLandscape(screen->CoinsText.Get(), anchor::Top, {300, -255}, {540, 50});
    InLandscape(screen->SharedText.Get(), anchor::Bottom, {300, 215}, {540, 40});
    InLandscape(share, anchor::Bottom, {160, 110});
    InLandscape(done, anchor::Bottom, {440, 110});
    o->SetActive(true);
    return o;
}

SceneObject* BuildLevelsScreen(SceneObject* parent) {
    SceneObject* o = Root("LevelsScreen", parent);
    auto* screen = o->AddComponent<LevelsScreen>();
    SceneObject* window = Window(o, {660, 1000});
    Text* title = Label("Title", window, anchor::Top, {0, -60}, {520, 70}, "LEVELS", 50, palette::Ink, true);
    // On a phone on its side: the title and the chapter on the left, the tiles five across on
    // the right, their top row clear of the close button in the corner.
    constexpr float kGridX = 260, kGridTop = -160, kChapterX = -380;
    InLandscape(window, anchor::Center, {0, 0}, {1300, 680});
    InLandscape(title, anchor::Top, {kChapterX, -60});
    // 88-unit arrows (44 CSS pixels on a 360-pixel phone), low enough to clear the close button.
    screen->ChapterText = Label("ChapterText", window, anchor::Top, {0, -144}, {420, 50}, "", 32, palette::Ink, true);
    screen->BtnPrevChapter = IconButton("BtnPrevChapter", window, anchor::Top, {-262, -144}, 88, palette::Blue,
                                        "ui/icon_left", Call(screen, &LevelsScreen::OnClickPrevChapter));
    screen->BtnNextChapter = IconButton("BtnNextChapter", window, anchor::Top, {262, -144}, 88, palette::Blue,
                                        "ui/icon_right", Call(screen, &LevelsScreen::OnClickNextChapter));
    InLandscape(screen->ChapterText.Get(), anchor::Top, {kChapterX, -200}, {300, 50});
    InLandscape(screen->BtnPrevChapter.Get(), anchor::Top, {kChapterX - 200, -200});
    InLandscape(screen->BtnNextChapter.Get(), anchor::Top, {kChapterX + 200, -200});
    constexpr float kTile = 140;
    for (int i = 0; i < LevelsScreen::kPerChapter; ++i) {
        const int row = i / 4, col = i % 4;
        Ref<LevelsScreen> ref(screen);
        Button* tile = MakeButton("Level" + std::to_string(i + 1), window, anchor::Top,
                                  {(static_cast<float>(col) - 1.5f) * kTile, -262 - static_cast<float>(row) * kTile},
                                  {kTile - 16, kTile - 16}, palette::Grey, "", 28, [ref, i] {
                                      if (ref) ref->OnClickTile(i);
                                  });
        SceneObject* t = &tile->gameObject();
        Label("Num", t, anchor::Center, {0, 14}, {110, 56}, "", 44, palette::White, true);
        for (int s = 0; s < 3; ++s)
            Panel("Star" + std::to_string(s + 1), t, anchor::Center, {(static_cast<float>(s) - 1) * 30, -34}, {22, 22},
                  palette::White, 11)
                ->raycastTarget = false;
        screen->Tiles[static_cast<size_t>(i)] = tile;
        InLandscape(tile, anchor::Top,
                    {kGridX + (static_cast<float>(i % 5) - 2) * kTile, kGridTop - static_cast<float>(i / 5) * kTile});
    }
    IconButton("BtnLevelsClose", window, anchor::TopRight, {-50, -50}, 88, palette::Red, "ui/icon_close",
               Call(screen, &LevelsScreen::OnClickClose));
    o->SetActive(true);
    return o;
}

}  // namespace rf::content::ui
