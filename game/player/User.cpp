/*
 * Fills the whole profile from the settings store on construction and again on each Init.
 */
#include "game/player/User.h"

#include "engine/settings/prefs.h"

namespace rf {

User::User() {
    Init();
}

void User::Init() {
    Keys.Init();
    Coins.Init();
    Points.Init();
    SkinRewardToPlayed.Init();
    ChestSkinPassed.Init();
    Name.Init();
    PlayCount.Init();
    IsNoAds.Init();
    LastSkinRewardLevel.Init();
    Score.Init();
    BestScore.Init();
    IsNeedTutorials.Init();
    VibratorEnable.Init();
    SoundEnable.Init();
    // Passing through SetLevelNum writes the loaded level back, so a stored 0 becomes 1 in the
    // store too.
    SetLevelNum(IntAttrValue::Load(AttrName::LevelNum, 1, 1));
}

void User::SetLevelNum(int value) {
    levelNum = value;
    Prefs::SetInt(AttrName::LevelNum, value);
}

}  // namespace rf
