#pragma once
// The builders behind the screen and popup templates (see UiContent.h). Each
// builds its tree under the parent with the fields wired before the
// components wake, and returns the root object.
#include "engine/engine.h"

namespace rf::content::ui {

SceneObject* BuildMainScreen(SceneObject* parent);
SceneObject* BuildGameScreen(SceneObject* parent);
SceneObject* BuildGuideScreen(SceneObject* parent);
SceneObject* BuildCoinUi(SceneObject* parent);
// The player's notices (engine/notice.h), over everything else on the canvas.
SceneObject* BuildNoticeBar(SceneObject* parent);

SceneObject* BuildSettingScreen(SceneObject* parent);
SceneObject* BuildPausedScreen(SceneObject* parent);
SceneObject* BuildSuccScreen(SceneObject* parent);
SceneObject* BuildFailScreen(SceneObject* parent);
SceneObject* BuildReviveScreen(SceneObject* parent);
SceneObject* BuildSkinReward(SceneObject* parent);
SceneObject* BuildScoreTip(SceneObject* parent);

SceneObject* BuildShopScreen(SceneObject* parent);
SceneObject* BuildShopPage(SceneObject* parent);

SceneObject* BuildDailyScreen(SceneObject* parent);
SceneObject* BuildDailyWinScreen(SceneObject* parent);
SceneObject* BuildLevelsScreen(SceneObject* parent);

}  // namespace rf::content::ui
