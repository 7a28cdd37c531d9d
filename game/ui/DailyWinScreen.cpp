/*
 * Fills the card after a daily win from the result kept by the game flow. Start builds the share
 * line once and stores it, so the text shown and the text handed to the platform are the same. It
 * then draws a small board from the flow's level data, adding one square image per grid piece.
 * Without a flow, Start leaves the card as it was laid out.
 */
#include "game/ui/DailyWinScreen.h"

#include <algorithm>

#include "engine/share.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/canvas.h"
#include "game/daily/DailyRules.h"
#include "game/level/GamePlay.h"
#include "game/ui/ScreenServices.h"

namespace rf {

namespace {
Color CellColor(GridPieceType type) {
    switch (type) {
        case GridPieceType::Default: return Color::Rgb(0x56627F);     // a block
        case GridPieceType::Bridge: return Color::Rgb(0xD39A5C);
        case GridPieceType::Arrow: return Color::Rgb(0xFF8A2A);
        case GridPieceType::SnakePiece: return Color::Rgb(0x4CAF6A);  // a car to collect
        case GridPieceType::LongCat: return Color::Rgb(0x3D7DE0);     // the stacked start
        default: return Color::Rgb(0xF7EEDD);                          // track
    }
}
}  // namespace

void DailyWinScreen::Start() {
    GamePlay* flow = screens::Flow();
    if (!flow) return;
    const GamePlay::DailyResult& r = flow->LastDaily();
    // A run that did not count passes a streak of 0, whatever the stored result holds.
    m_line = daily::ShareText(r.Day, r.Swipes, r.Shortest, r.Hints, r.Counted ? r.Streak : 0);
    if (ShareLine) ShareLine->text = m_line;
    // There are three cases: 20 coins show "+20", a counted run that paid nothing shows no text,
    // and an uncounted run without coins says it was for fun.
    if (CoinsText) CoinsText->text = r.Coins > 0 ? "+" + std::to_string(r.Coins) : (r.Counted ? "" : "played for fun");
    if (StreakText) StreakText->text = r.Counted ? "Streak " + std::to_string(r.Streak) : "";
    if (SharedText) SharedText->text = "";
    DrawBoard(flow->LevelData);
}

// One square per cell, coloured by what stands there; the train and its way are left out.
void DailyWinScreen::DrawBoard(const rf::LevelData& level) {
    if (!BoardPicture || level.cols <= 0 || level.rows <= 0) return;
    // The longer side sets the cell size, so cells stay square and the board fits: 10 columns by 6
    // rows in 300 gives cells of 30 and a picture of 300 by 180.
    const float cell = BoardSide / static_cast<float>(std::max(level.cols, level.rows));
    // This is the centre of the cell at column 0, row 0, measured from the middle of the board.
    // With 10 columns of 30 it is x = -150 + 15 = -135, and the last column ends up at +135.
    const Vec2 origin{-cell * static_cast<float>(level.cols) / 2 + cell / 2,
                      -cell * static_cast<float>(level.rows) / 2 + cell / 2};
    for (const GridPieceData& piece : level.grid) {
        const Coord c = PieceCoord(level, piece);
        RectTransform* rt = CreateUIObject(world(), "Cell", &BoardPicture->gameObject());
        // Taking 2 units off each side length leaves a thin gap between neighbouring squares.
        rt->SetSizeDelta({cell - 2, cell - 2});
        rt->SetAnchoredPosition({origin.x + cell * static_cast<float>(c.Col), origin.y + cell * static_cast<float>(c.Row)});
        auto* image = rt->gameObject().AddComponent<Image>();
        image->color = CellColor(piece.type);
        // The squares are only a picture and must not catch presses meant for the card.
        image->raycastTarget = false;
    }
}

void DailyWinScreen::OnClickShare() {
    const bool taken = Share::Text(m_line);
    // If the platform did not take the line, the player is told to copy it from the card.
    if (SharedText) SharedText->text = taken ? "Shared" : "Copy this line to share it";
}

void DailyWinScreen::OnClickDone() {
    if (GamePlay* flow = screens::Flow()) flow->PlayNextLevel();
}

}  // namespace rf
