#pragma once
// The card after a daily win: the result as a line to share ("Railfill daily 2027-01-02 · 14
// swipes (best 12) · no hint · streak 5"), a small picture of the board without the way through
// it, the coins the win paid and the streak. The share button hands the line to the platform
// (the browser's share sheet or clipboard, the desktop's clipboard); done goes back to the
// level to play.
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/level/LevelData.h"
#include "game/ui/UIScreen.h"

namespace rf {

class DailyWinScreen : public UIScreen {
public:
    Ref<Text> ShareLine;
    Ref<Text> CoinsText;
    Ref<Text> StreakText;
    Ref<Text> SharedText;             // "Shared" once the platform took the line
    Ref<RectTransform> BoardPicture;  // filled with one square per cell
    float BoardSide = 300;

    void Start() override;
    void OnClickShare();
    void OnClickDone();

private:
    void DrawBoard(const rf::LevelData& level);
    std::string m_line;
};

}  // namespace rf
