/*
 * Changes the level number, coins and points through the profile and the settings store. A won
 * level's coins are first stored as pending and reach the balance later, by shares, at the next
 * start or with the next win. Each such move writes both amounts at once and only then updates the
 * balance in memory, which raises its event.
 */
#include "game/player/Progress.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/math.h"
#include "engine/settings/prefs.h"
#include "game/core/Game.h"
#include "game/player/User.h"

namespace rf {

int Progress::LevelNum() {
    return Game::User().LevelNum();
}

void Progress::AdvanceLevel() {
    User& user = Game::User();
    user.SetLevelNum(SaturatingAdd(user.LevelNum(), 1));
}

void Progress::SetLevelNum(int levelNum) {
    Game::User().SetLevelNum(levelNum);
}

namespace {

// Read from the store each time, as no copy is held in memory; an absent or negative entry counts
// as 0.
int StoredPending() { return std::max(0, Prefs::GetInt(AttrName::PendingRewardCoins, 0)); }

// The balance and the pending reward, stored in one write and then shown.
void StoreBalance(int coins, int pending) {
    Prefs::SetTogether({{AttrName::Coins, coins}, {AttrName::PendingRewardCoins, pending}});
    Game::User().Coins.Adopt(coins);
}

}  // namespace

// Level 3 earns 15, and from level 200 on it stays 1000. The product saturates first, so a huge
// level cannot wrap to a negative number and slip under the cap.
int Progress::LevelCoins(int level) {
    constexpr int kCoinsPerLevel = 5, kMaxCoins = 1000;
    return std::min(SaturatingMul(kCoinsPerLevel, level), kMaxCoins);
}

int Progress::PendingReward() { return StoredPending(); }

// With level number 7, 100 coins and 25 pending, winning level 9 stores level number 10, 125 coins
// and 45 pending.
void Progress::WinLevel(int wonLevel, bool advanceLevel) {
    User& user = Game::User();
    // Past broken levels the game passed over (never stored), the won one is further on. A
    // replay keeps the level number.
    const int next = advanceLevel ? SaturatingAdd(std::max(user.LevelNum(), wonLevel), 1) : user.LevelNum();
    // Must be read before the joint write, which replaces the pending amount with the new level's
    // coins.
    const int owed = StoredPending();
    const int coins = SaturatingAdd(user.Coins.Value(), owed);
    Prefs::SetTogether({{AttrName::LevelNum, next},
                        {AttrName::Coins, coins},
                        {AttrName::PendingRewardCoins, LevelCoins(wonLevel)}});
    user.SetLevelNum(next);
    if (owed > 0) user.Coins.Adopt(coins);
}

// Replaces the pending amount instead of adding to it; the balance is untouched.
void Progress::SettleReward(int coins) { Prefs::SetInt(AttrName::PendingRewardCoins, std::max(0, coins)); }

// With 45 pending, a share of 15 leaves 30, while 60 coins are paid in full and leave 0. A
// negative amount would lower the balance and raise what is pending, so it is turned away.
void Progress::CreditReward(int coins) {
    if (coins <= 0) return;
    StoreBalance(SaturatingAdd(Game::User().Coins.Value(), coins), std::max(0, StoredPending() - coins));
}

// Storing 0 as the new pending amount makes a second call do nothing.
void Progress::CreditPendingReward() {
    const int owed = StoredPending();
    if (owed <= 0) return;
    Log::Info("a reward of " + std::to_string(owed) + " coins left pending by the last run is credited");
    StoreBalance(SaturatingAdd(Game::User().Coins.Value(), owed), 0);
}

int Progress::PointsStep(int level) {
    if (level < 6) return 20;
    if (level <= 11) return 17;
    if (level <= 18) return 15;
    return 8;
}

int Progress::Points() {
    return Game::User().Points.Value();
}

int Progress::PointsAfterWin(int level) {
    return std::min(100, SaturatingAdd(Points(), PointsStep(level)));
}

// At 90 points a win of level 12 reaches 105, capped to 100: listeners are told 100 and then 0,
// and the caller gets 100, not the 0 that is stored.
int Progress::CreditPoints(int reached) {
    IntAttrValue& points = Game::User().Points;
    points.SetValue(reached);
    if (reached >= 100) points.SetValue(0);
    return reached;
}

bool Progress::GuideSeen(const std::string& key) {
    return Prefs::GetInt(key, 0) != 0;
}

void Progress::MarkGuideSeen(const std::string& key) {
    if (!GuideSeen(key)) Prefs::SetInt(key, 1);
}

}  // namespace rf
