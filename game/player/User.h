#pragma once
// The player's profile: every value lives in the settings store and is
// written through on each change. Reached through Game::User().
#include "game/player/AttrName.h"
#include "game/player/BoolAttrValue.h"
#include "game/player/IntAttrValue.h"
#include "game/player/StringAttrValue.h"

namespace rf {

class User {
public:
    // Loads the profile at once.
    User();

    IntAttrValue Keys{AttrName::Keys, 0};
    IntAttrValue Coins{AttrName::Coins, 0, 0};
    IntAttrValue Points{AttrName::Points, 0};
    IntAttrValue SkinRewardToPlayed{AttrName::SkinRewardToPlayed, -1};
    IntAttrValue ChestSkinPassed{AttrName::ChestSkinPassed, 100};
    StringAttrValue Name{AttrName::UserName, ""};
    IntAttrValue PlayCount{AttrName::PlayCount, 0};
    BoolAttrValue IsNoAds{AttrName::NoAds, false};
    BoolAttrValue IsNeedTutorials{AttrName::IsNeedTutorials, true};
    BoolAttrValue VibratorEnable{AttrName::VibratorEnable, true};
    BoolAttrValue SoundEnable{AttrName::SoundEnable, false};
    IntAttrValue Score{AttrName::Score, 0};
    IntAttrValue BestScore{AttrName::BestScore, 0};
    IntAttrValue LastSkinRewardLevel{AttrName::LastSkinRewardLevel, 0};

    // Games started during this run; not stored.
    int CurrentPlayCount = 0;

    // Loads every value (storing back only what differs); safe to call again.
    void Init();

    // Level numbers start at 1; a stored one below loads as 1.
    int LevelNum() const { return levelNum; }
    // Stored at once; raises no event.
    void SetLevelNum(int value);

private:
    int levelNum = 0;
};

}  // namespace rf
