/*
 * These constants are the settings-store keys under which the player's values are kept, so that
 * the profile, the skins and the progress code spell each key the same way.
 */
#pragma once
// Settings-store key names; each text equals its constant's name. Some are
// reserved and never used as keys.

namespace rf {

// The text is what ties a value to its stored entry: with a changed text the old entry is no
// longer found and the value loads as its default. Some keys are spelled where they are used
// instead, such as "CurrentTrain" and "DailySolved", so a new name must differ from those too.
struct AttrName {
    static constexpr const char* HighScore = "HighScore";
    static constexpr const char* HighVersusScore = "HighVersusScore";
    static constexpr const char* UserName = "UserName";
    static constexpr const char* VideoCoinChance = "VideoCoinChance";
    static constexpr const char* NoAds = "NoAds";
    static constexpr const char* LastCollectTime = "LastCollectTime";
    static constexpr const char* LastVideoUpdateTime = "LastVideoUpdateTime";
    static constexpr const char* PlayCount = "PlayCount";
    static constexpr const char* LevelNum = "LevelNum";
    static constexpr const char* Keys = "Keys";
    // Progress writes this together with PendingRewardCoins, so that coins moving from one to the
    // other are neither lost nor doubled.
    static constexpr const char* Coins = "Coins";
    static constexpr const char* Points = "Points";
    static constexpr const char* CurrentSkinId = "CurrentSkinId";
    static constexpr const char* UnlockedSkin = "UnlockedSkin";
    static constexpr const char* VibratorEnable = "VibratorEnable";
    static constexpr const char* SoundEnable = "SoundEnable";
    static constexpr const char* SkinRewardToPlayed = "SkinRewardToPlayed";
    static constexpr const char* ChestSkinPassed = "ChestSkinPassed";
    static constexpr const char* IsNeedTutorials = "IsNeedTutorials";
    static constexpr const char* BestScore = "BestScore";
    static constexpr const char* Score = "Score";
    static constexpr const char* LastSkinRewardLevel = "LastSkinRewardLevel";
    static constexpr const char* SpeedLevel = "SpeedLevel";
    static constexpr const char* PowerLevel = "PowerLevel";
    static constexpr const char* CoinsLevel = "CoinsLevel";
    static constexpr const char* OfflineLevel = "OfflineLevel";
    // Ours: the coins a won level's popup showed that are not yet in Coins.
    static constexpr const char* PendingRewardCoins = "PendingRewardCoins";
};

}  // namespace rf
