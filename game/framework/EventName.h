/*
 * Gathers the texts under which senders and receivers meet on the bus. The bus compares
 * characters, not pointers, so a literal with the same text reaches the same receivers. A name
 * without receivers is no error: the send simply does nothing.
 */
#pragma once
// Event names of the message bus; each text equals its constant's name.

namespace rf {

// Static constexpr members are implicitly inline, so they need no definition in a source file.
struct EventName {
    static constexpr const char* None = "None";
    // TestEvent is declared under "EventName.Test", a different key, so sending this text does not
    // run it.
    static constexpr const char* Test = "Test";
    static constexpr const char* CurrentScoreChanged = "CurrentScoreChanged";
    static constexpr const char* BestScoreChanged = "BestScoreChanged";
    static constexpr const char* CoinChanged = "CoinChanged";
    static constexpr const char* GoldChanged = "GoldChanged";
    static constexpr const char* ItemSelectChanged = "ItemSelectChanged";
    static constexpr const char* PurchaseOk = "PurchaseOk";
    static constexpr const char* RemoveAds = "RemoveAds";
    static constexpr const char* Relive = "Relive";
    static constexpr const char* PauseGame = "PauseGame";
    static constexpr const char* StaminaChanged = "StaminaChanged";
    static constexpr const char* KeyChanged = "KeyChanged";
    static constexpr const char* LevelItemClicked = "LevelItemClicked";
    static constexpr const char* ChallengeBuyBall = "ChallengeBuyBall";
    static constexpr const char* GotoMainMenuScreen = "GotoMainMenuScreen";
    // This name and the next four have built-in event classes that take no payload. Sending one
    // with a payload logs an error for the event object, while one-payload listeners still receive
    // it.
    static constexpr const char* GotoShop = "GotoShop";
    static constexpr const char* Rate = "Rate";
    static constexpr const char* ShowRank = "ShowRank";
    static constexpr const char* StartGameSolo = "StartGameSolo";
    static constexpr const char* StartGameVersus = "StartGameVersus";
    static constexpr const char* GameStarted = "GameStarted";
    static constexpr const char* GameOver = "GameOver";
    static constexpr const char* UpdateBallPos = "UpdateBallPos";
    static constexpr const char* NoAds = "NoAds";
    static constexpr const char* GameModeChanged = "GameModeChanged";
    static constexpr const char* OneHeroDeadOrMiss = "OneHeroDeadOrMiss";
    static constexpr const char* OnKillNumChanged = "OnKillNumChanged";
    static constexpr const char* OnPlayerKillOthers = "OnPlayerKillOthers";
    static constexpr const char* OnStageLoaded = "OnStageLoaded";
    static constexpr const char* OnDoubleRewardGet = "OnDoubleRewardGet";
    static constexpr const char* UsernameChanged = "UsernameChanged";
    static constexpr const char* OnSkinChanged = "OnSkinChanged";
    static constexpr const char* OnCubeColorChanged = "OnCubeColorChanged";
    static constexpr const char* HitBound = "HitBound";
};

}  // namespace rf
