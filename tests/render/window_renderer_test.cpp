#include "render/sdl/window_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/scene3d/scene3d.h"

using namespace rf;

// A real window on SDL's dummy video driver: no display needed.
TEST(WindowRenderer, LetterboxesTheGameAndMapsPointerPositionsBack) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    Device::Reset();  // a 1080 × 1920 screen
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 400, 400, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        WindowRenderer renderer(window);
        ASSERT_TRUE(renderer.Valid());
        World world;
        world.CreateObject("Main Camera")->AddComponent<Camera>()->backgroundColor = Color(1, 0, 0);
        renderer.RenderFrame(world);

        SDL_Rect view = renderer.Viewport();
        EXPECT_EQ(view.h, 400);
        EXPECT_EQ(view.w, 225);
        EXPECT_EQ(view.x, 87);
        EXPECT_EQ(view.y, 0);
        ASSERT_FALSE(renderer.LastFrame().Commands().empty());

        // Corners and centre of the picture land on the screen's corners and centre, y up.
        Vec2 topLeft = renderer.WindowToScreen(87, 0);
        Vec2 bottomRight = renderer.WindowToScreen(87 + 225, 400);
        Vec2 centre = renderer.WindowToScreen(87 + 112.5f, 200);
        EXPECT_NEAR(topLeft.x, 0, 1e-3f);
        EXPECT_NEAR(topLeft.y, 1920, 1e-3f);
        EXPECT_NEAR(bottomRight.x, 1080, 1e-3f);
        EXPECT_NEAR(bottomRight.y, 0, 1e-3f);
        EXPECT_NEAR(centre.x, 540, 1e-3f);
        EXPECT_NEAR(centre.y, 960, 1e-3f);

        // After a resize the picture follows the new shape.
        SDL_SetWindowSize(window, 900, 800);
        renderer.RenderFrame(world);
        view = renderer.Viewport();
        EXPECT_EQ(view.h, 800);
        EXPECT_EQ(view.w, 450);
        EXPECT_EQ(view.x, 225);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL maps finger positions through the renderer's viewport at the time the
// event arrives; a letterbox viewport left set after drawing shifts every tap.
TEST(WindowRenderer, LeavesTouchPositionsUnmappedAfterDrawingALetterboxedFrame) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
    Device::Reset();  // a 1080 × 1920 screen
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 400, 400, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        WindowRenderer renderer(window);
        ASSERT_TRUE(renderer.Valid());
        World world;
        world.CreateObject("Main Camera")->AddComponent<Camera>();
        renderer.RenderFrame(world);
        ASSERT_GT(renderer.Viewport().x, 0);  // letterboxed

        SDL_Rect current{};
        SDL_RenderGetViewport(renderer.Renderer(), &current);
        EXPECT_EQ(current.x, 0);
        EXPECT_EQ(current.w, 400);

        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_Event down{};
        down.type = SDL_FINGERDOWN;
        down.tfinger.windowID = SDL_GetWindowID(window);
        down.tfinger.x = 0.25f;
        down.tfinger.y = 0.75f;
        SDL_PushEvent(&down);
        SDL_Event got{};
        bool seen = false;
        while (SDL_PollEvent(&got))
            if (got.type == SDL_FINGERDOWN) {
                seen = true;
                break;
            }
        ASSERT_TRUE(seen);
        EXPECT_NEAR(got.tfinger.x, 0.25f, 1e-4f);
        EXPECT_NEAR(got.tfinger.y, 0.75f, 1e-4f);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}
