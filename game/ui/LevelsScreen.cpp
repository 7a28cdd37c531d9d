/*
 * Shows one chapter of levels at a time on a fixed set of tiles and starts the level tapped.
 * Refresh repaints the tiles for m_chapter from the player's records and next level number, so a
 * chapter change must end in it. Painting and tapping apply the same rule: a record means won and
 * replayable, the next level without one is playable, the rest are locked.
 */
#include "game/ui/LevelsScreen.h"

#include <algorithm>

#include "game/core/Game.h"
#include "game/level/GamePlay.h"
#include "game/player/PlayerRecords.h"
#include "game/player/User.h"
#include "game/ui/ScreenServices.h"

namespace rf {

namespace {
const Color kWon = Color::Rgb(0x4CAF6A);
const Color kNext = Color::Rgb(0x3D7DE0);
const Color kLocked = Color::Rgb(0xD9D4C8);
const Color kStarOn = Color::Rgb(0xFFC83D);
const Color kStarOff = Color::Rgb(0xFFFFFF, 0.35f);
}  // namespace

int LevelsScreen::LevelCount() {
    GamePlay* flow = screens::Flow();
    const int table = flow ? static_cast<int>(flow->LevelDatasA.LevelDatas.size()) : 0;
    // Never below 1, and stretched to the player's level when that passes the table or no flow
    // exists.
    return std::max({1, table, Game::User().LevelNum()});
}

void LevelsScreen::Start() {
    // Levels count from 1: level 20 gives 19 / 20 = 0, the first chapter, and level 21 gives 1.
    m_chapter = (Game::User().LevelNum() - 1) / kPerChapter;
    Refresh();
}

void LevelsScreen::Refresh() {
    const PlayerRecords& records = Game::Records();
    const int next = Game::User().LevelNum();
    const int count = LevelCount();
    const int first = m_chapter * kPerChapter + 1;
    if (ChapterText)
        ChapterText->text = "Chapter " + std::to_string(m_chapter + 1) + "   levels " + std::to_string(first) + "-" +
                            std::to_string(std::min(count, first + kPerChapter - 1));
    for (int i = 0; i < kPerChapter; ++i) {
        Button* tile = Tiles[static_cast<size_t>(i)].Get();
        if (!tile) continue;
        const int level = first + i;
        tile->gameObject().SetActive(level <= count);
        if (level > count) continue;
        const daily::LevelRecord* record = records.RecordOf(level);
        tile->interactable = record || level == next;
        if (auto* image = tile->gameObject().GetComponent<Image>()) image->color = record ? kWon : level == next ? kNext : kLocked;
        if (SceneObject* num = tile->gameObject().FindDescendant("Num"))
            if (auto* label = num->GetComponent<Text>()) label->text = std::to_string(level);
        // Tiles are reused between chapters, so unlit stars are painted too.
        for (int s = 1; s <= 3; ++s)
            if (SceneObject* star = tile->gameObject().FindDescendant("Star" + std::to_string(s)))
                if (auto* image = star->GetComponent<Image>()) image->color = record && record->Stars >= s ? kStarOn : kStarOff;
    }
    // Rounded up so a part-filled chapter counts: 41 levels give 60 / 20 = 3, and 40 give 59 / 20
    // = 2.
    const int chapters = (count + kPerChapter - 1) / kPerChapter;
    if (BtnPrevChapter) BtnPrevChapter->interactable = m_chapter > 0;
    if (BtnNextChapter) BtnNextChapter->interactable = m_chapter + 1 < chapters;
}

void LevelsScreen::OnClickTile(int place) {
    const int level = m_chapter * kPerChapter + place + 1;
    GamePlay* flow = screens::Flow();
    if (!flow) return;
    if (level == Game::User().LevelNum() && !Game::Records().RecordOf(level)) {
        flow->PlayNextLevel();
    } else if (Game::Records().RecordOf(level)) {
        flow->PlayReplay(level);
    }
}

void LevelsScreen::OnClickPrevChapter() {
    if (m_chapter == 0) return;
    --m_chapter;
    Refresh();
}

void LevelsScreen::OnClickNextChapter() {
    // With 40 levels, chapter index 1 gives 40 >= 40 and stays put, matching the disabled button.
    if ((m_chapter + 1) * kPerChapter >= LevelCount()) return;
    ++m_chapter;
    Refresh();
}

void LevelsScreen::OnClickClose() { world().Destroy(&gameObject()); }

}  // namespace rf
