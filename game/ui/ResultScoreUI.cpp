/*
 * Copies the flow's score and the profile's best score into the labels and shows either the best
 * score or the record mark; without a flow the score is 0 and there is no record.
 */
#include "game/ui/ResultScoreUI.h"

#include <string>

#include "game/core/Game.h"
#include "game/level/GamePlay.h"
#include "game/player/User.h"
#include "game/ui/ScreenServices.h"
#include "game/ui/ScreenTools.h"

namespace rf {

void ResultScoreUI::Refresh() {
    GamePlay* flow = screens::Flow();
    if (ScoreText) ScoreText->text = std::to_string(flow ? flow->Score() : 0);
    if (BestScoreText) BestScoreText->text = "Best score: " + std::to_string(Game::User().BestScore.Value());
    bool record = flow && flow->IsNewRecord;
    if (BestScoreText) BestScoreText->gameObject().SetActive(!record);
    screens::SetShown(NewRecord, record);
}

}  // namespace rf
