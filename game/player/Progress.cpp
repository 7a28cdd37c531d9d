#include "game/player/Progress.h"

#include <algorithm>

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
