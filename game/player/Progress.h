#pragma once
// The one writer of what the player has earned: the level number, the train-look points and
// the guides seen. Screens and the game flow ask here instead of writing the profile's values
// themselves, so that every rule about progress is said once. Main thread only.
#include <string>

namespace rf {

class Progress {
public:
    static int LevelNum();
    // A level was won or skipped: the next one (saturating at the largest number).
    static void AdvanceLevel();
    // Another level number, e.g. the next one when a broken level is passed over.
    static void SetLevelNum(int levelNum);

    // A won level: the next level number and the coins its popup shows (LevelCoins), stored
    // together as a pending reward, so from here on the coins are the player's whatever
    // happens to the popup or the process. A reward still pending from an earlier win is
    // credited in the same write. A replay (advanceLevel false) keeps the level number.
    static void WinLevel(int wonLevel, bool advanceLevel = true);
    // The coins a won level earns: 5 a level, at most 1000.
    static int LevelCoins(int level);
    // The coins won but not yet credited.
    static int PendingReward();
    // The popup's offer settled the reward at another amount (the video's three times).
    static void SettleReward(int coins);
    // Credits coins of the reward (one share of the coin flight): the balance and what stays
    // pending change in one write. Paid as asked even beyond what is pending (a popup opened
    // without a win), never counted twice.
    static void CreditReward(int coins);
    // At start: a reward left pending by a run that ended before its flight landed.
    static void CreditPendingReward();

    // Train-look points a won level adds: 20 up to level 5, 17 up to 11, 15 up to 18, then 8.
    static int PointsStep(int level);
    static int Points();
    // The points after winning `level`, at most 100; nothing is stored.
    static int PointsAfterWin(int level);
    // Credits the points of a won level and returns the total reached (at most 100). Reaching
    // 100 earns the next train look, so the bar starts again from 0.
    static int CreditWin(int level) { return CreditPoints(PointsAfterWin(level)); }
    // The same for a total worked out already.
    static int CreditPoints(int reached);

    // Guides are remembered by settings key ("GuideSeen" + the guide's name).
    static bool GuideSeen(const std::string& key);
    static void MarkGuideSeen(const std::string& key);
};

}  // namespace rf
