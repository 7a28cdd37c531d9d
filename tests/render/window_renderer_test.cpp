/*
 * Runs WindowRenderer against hidden SDL windows and checks where the picture lands, how window
 * positions map back to the game's screen, when a frame is presented and what state drawing leaves
 * behind in SDL. The window tests follow one order: choose the dummy driver, start SDL video,
 * reset the device, create the window, then use the renderer in an inner scope so that it is
 * destroyed before its window. The choice between accelerated and software rendering is tested
 * separately on plain values, without a window.
 */
#include "render/sdl/window_renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/scene3d/scene3d.h"

using namespace rf;

// A real window on SDL's dummy video driver: no display needed.
TEST(WindowRenderer, LetterboxesTheGameAndMapsPointerPositionsBack) {
    // Has to come before the video subsystem starts, since SDL picks its driver then; the 1
    // overrides a value already set in the environment.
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

        // Read after RenderFrame, which fits the picture to the window. A 1080 × 1920 screen in a
        // height of 400 is 400 × 1080 / 1920 = 225 wide, and the side bars are (400 - 225) / 2 =
        // 87.5, cut to 87.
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
        // The new viewport shows up once a frame has been rendered: 800 × 9 / 16 = 450 wide, with
        // (900 - 450) / 2 = 225 on each side.
        renderer.RenderFrame(world);
        view = renderer.Viewport();
        EXPECT_EQ(view.h, 800);
        EXPECT_EQ(view.w, 450);
        EXPECT_EQ(view.x, 225);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(WindowRenderer, SoftwareRendererWhereGlWouldRunInSoftware) {
    struct Case {
        DisplayFacts facts;
        RendererKind want;
    };
    // A request by name wins over both facts, even when they point the other way. Otherwise
    // acceleration needs a GPU device and no forced software GL.
    const Case cases[] = {
        {{"", false, true}, RendererKind::Accelerated},
        {{"", false, false}, RendererKind::Software},  // no GPU device: a virtual framebuffer
        {{"", true, true}, RendererKind::Software},    // LIBGL_ALWAYS_SOFTWARE
        {{"accelerated", true, false}, RendererKind::Accelerated},
        {{"software", false, true}, RendererKind::Software},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseRenderer(c.facts), c.want)
            << c.facts.request << c.facts.softwareGlForced << c.facts.gpuDevice;

    for (const char* soft :
         {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "SWR (LLVM)"})
        EXPECT_TRUE(IsSoftwareGl(soft)) << soft;
    // Driver names that must not be mistaken for software ones: "Mesa" by itself, for example,
    // also appears with real GPUs.
    for (const char* hard : {"NVIDIA GeForce RTX 3060/PCIe/SSE2", "AMD Radeon RX 6600 (radeonsi, navi23)",
                             "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", ""})
        EXPECT_FALSE(IsSoftwareGl(hard)) << hard;
}

// The software renderer paints into the window's surface; a frame that changed nothing is not
// painted or presented again.
TEST(WindowRenderer, PresentsOnlyFramesThatChanged) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    Device::Reset();
    // 90 × 160 has the screen's own 9:16 shape, so the picture fills the window and pixel (45, 80)
    // is its centre.
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 90, 160, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        WindowRenderer renderer(window, DisplayFacts{"software", false, false});
        ASSERT_TRUE(renderer.Valid());
        EXPECT_FALSE(renderer.Accelerated());
        World world;
        Camera* camera = world.CreateObject("Main Camera")->AddComponent<Camera>();
        camera->backgroundColor = Color(1, 0, 0);
        // Reads the pixel from the window surface: 80 rows of pitch bytes, then 45 pixels of 4
        // bytes each. SDL_GetRGB resolves the channel order from the surface's format.
        auto centre = [&] {
            SDL_Surface* s = SDL_GetWindowSurface(window);
            Uint8 r, g, b;
            SDL_GetRGB(*reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) +
                                                        80 * s->pitch + 45 * 4),
                       s->format, &r, &g, &b);
            return std::array<int, 3>{r, g, b};
        };
        // RenderFrame returns whether it presented: true for the first frame, false while the
        // world stays the same, true again once the background colour changes.
        EXPECT_TRUE(renderer.RenderFrame(world));
        EXPECT_EQ(centre(), (std::array<int, 3>{255, 0, 0}));
        EXPECT_FALSE(renderer.RenderFrame(world));
        EXPECT_FALSE(renderer.RenderFrame(world));

        camera->backgroundColor = Color(0, 0, 1);
        EXPECT_TRUE(renderer.RenderFrame(world));
        EXPECT_EQ(centre(), (std::array<int, 3>{0, 0, 255}));
        EXPECT_FALSE(renderer.RenderFrame(world));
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
        // Without side bars the checks below would pass even if the viewport were left set.
        ASSERT_GT(renderer.Viewport().x, 0);  // letterboxed

        SDL_Rect current{};
        SDL_RenderGetViewport(renderer.Renderer(), &current);
        // The whole window again, not the 225 pixel wide picture starting at x = 87.
        EXPECT_EQ(current.x, 0);
        EXPECT_EQ(current.w, 400);

        // Clears events queued by creating the window, so that the finger event found below is the
        // one pushed here.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_Event down{};
        down.type = SDL_FINGERDOWN;
        down.tfinger.windowID = SDL_GetWindowID(window);
        // SDL finger positions are fractions of the window from 0 to 1, so they must come out of
        // the queue just as they went in.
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
