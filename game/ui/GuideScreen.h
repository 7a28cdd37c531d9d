#pragma once
// The guide overlay. It carries no behaviour of its own beyond converting
// points from the 1242 x 2688 design space to the canvas.
#include "engine/engine.h"
#include "game/ui/UISingletonScreen.h"

namespace rf {

class GuideScreen : public UISingletonScreen<GuideScreen> {
public:
    static constexpr const char* ScreenName = "GuideScreen";
    static constexpr float DesignWidth = 1242, DesignHeight = 2688;
    static constexpr float CanvasWidth = 720, CanvasHeight = 1280;

    Ref<SceneObject> Guide;
    float offset_x = 0;
    float offset_y = 0;

    void Hide() {}
    void OnStartGame() {}
    void OnGameFinish() {}
    void Next() {}
    static Vec2 Pos(float x, float y) { return {x / DesignWidth * CanvasWidth, y / DesignHeight * CanvasHeight}; }

private:
    [[maybe_unused]] int m_step = 0;
    [[maybe_unused]] float m_lastClickTime = 0;
    [[maybe_unused]] bool m_isDoing = false;
    [[maybe_unused]] bool m_isGuiding = false;
};

}  // namespace rf
