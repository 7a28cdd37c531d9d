#pragma once
// One frame of the game as a draw list: the scene through the active camera,
// then every canvas on top.
#include "render/draw_list.h"
#include "render/scene_renderer.h"
#include "render/ui_renderer.h"

namespace rf {

class World;

// The part of a target that shows the game: the device screen's shape, as
// large as fits, centred (bars on the other sides). Whole pixels.
DrawRect LetterboxViewport(int targetWidth, int targetHeight);

class FrameBuilder {
public:
    // Builds the frame for a viewport of width × height pixels into out (reset first).
    void Build(const World& world, float width, float height, DrawList& out);

    SceneRenderer& Scene() { return m_scene; }
    UiRenderer& Ui() { return m_ui; }

private:
    SceneRenderer m_scene;
    UiRenderer m_ui;
};

}  // namespace rf
