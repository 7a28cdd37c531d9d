#pragma once
// The "Levels" popup: the pack in chapters of twenty, each level with the stars of its best
// win, the next level to play marked. A won level can be played again (a replay never moves
// the level number); the next level goes back to play; later levels are locked.
#include <array>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/UIScreen.h"

namespace rf {

class LevelsScreen : public UIScreen {
public:
    static constexpr int kPerChapter = 20;

    Ref<Text> ChapterText;
    std::array<Ref<Button>, kPerChapter> Tiles;  // "Level1" ... "Level20" by place in the chapter
    Ref<Button> BtnPrevChapter, BtnNextChapter;

    void Start() override;
    void OnClickTile(int place);
    void OnClickPrevChapter();
    void OnClickNextChapter();
    void OnClickClose();

    // The levels shown: the table's, or up to the next level when that lies beyond it.
    static int LevelCount();
    int Chapter() const { return m_chapter; }

private:
    void Refresh();
    int m_chapter = 0;
};

}  // namespace rf
