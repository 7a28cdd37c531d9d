#include "render/sdl/offscreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/scene3d/scene3d.h"
#include "engine/ui/ui.h"
#include "render/frame.h"
#include "render/sdl/sdl_backend.h"

using namespace rf;

namespace {

// A 90 × 160 picture of a tiny scene: a camera ten units back, a red box, a canvas.
class OffscreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Device::Reset();
        SceneObject* cam = world.CreateObject("Main Camera");
        cam->transform().localPosition = {0, 0, -10};
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = Color::Rgb(0x000080);
        canvas = CreateCanvas(world, "Canvas");
    }
    void TearDown() override { Device::Reset(); }

    // direct: as screenshots draw, flat triangles written into the surface; else all through SDL.
    void Draw(OffscreenTarget& target, bool direct = true) {
        SdlBackend backend(target.Renderer(), direct ? target.Surface() : nullptr);
        FrameBuilder builder;
        DrawList list;
        builder.Build(world, static_cast<float>(target.Width()), static_cast<float>(target.Height()), list);
        backend.Draw(list);
    }
    Image* AddImage(const std::string& name, Vec2 size, Color color, SceneObject* parent = nullptr) {
        RectTransform* rt = CreateUIObject(world, name, parent ? parent : &canvas->gameObject());
        rt->SetSizeDelta(size);
        auto* image = rt->gameObject().AddComponent<Image>();
        image->color = color;
        return image;
    }

    World world;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    const Pixel background{0, 0, 128, 255};
};

}  // namespace

TEST_F(OffscreenFixture, SceneBoxAppearsLitInTheMiddleOverTheBackground) {
    world.CreateObject("box")->AddComponent<MeshRenderer>(MeshKind::Box, Vec3{2, 2, 2},
                                                          Material::Create("red", Color(1, 0, 0)));
    // The face toward the camera, lit by the fixed light.
    SceneRenderer reference;
    float shade =
        reference.ambient + (1 - reference.ambient) * Vec3::Dot({0, 0, -1}, reference.lightDirection);
    // A 2-unit box 9 units away with a 60° view covers about a fifth of the 160-pixel height.
    float halfPixels = 80.f * 1.f / (9.f * std::tan(30 * Mathf::Deg2Rad));
    for (bool direct : {true, false}) {
        OffscreenTarget target(90, 160);
        ASSERT_TRUE(target.Valid());
        Draw(target, direct);
        Pixel centre = target.PixelAt(45, 80);
        EXPECT_NEAR(centre.r, shade * 255, 1.5f) << direct;
        EXPECT_EQ(centre.g, 0) << direct;
        EXPECT_EQ(centre.b, 0) << direct;
        EXPECT_EQ(target.PixelAt(2, 2), background) << direct;
        EXPECT_EQ(target.PixelAt(87, 157), background) << direct;
        EXPECT_EQ(target.PixelAt(45, static_cast<int>(80 - halfPixels + 2)).r, centre.r) << direct;
        EXPECT_EQ(target.PixelAt(45, static_cast<int>(80 - halfPixels - 2)), background) << direct;
    }
}

TEST_F(OffscreenFixture, UiDrawsOverTheSceneWithClipsAndRoundCorners) {
    world.CreateObject("box")->AddComponent<MeshRenderer>(MeshKind::Box, Vec3{2, 2, 2},
                                                          Material::Create("red", Color(1, 0, 0)));
    // A green square at the top left, over nothing but background.
    Image* corner = AddImage("corner", {160, 160}, Color(0, 1, 0));
    corner->rectTransform()->SetAnchors({0, 1}, {0, 1});
    corner->rectTransform()->SetPivot({0, 1});
    corner->rectTransform()->SetAnchoredPosition({0, 0});
    // A white panel over the box, masking a wider child to its own rectangle.
    Image* panel = AddImage("panel", {320, 160}, Color(1, 1, 1));
    panel->gameObject().AddComponent<Mask>();
    AddImage("wide", {720, 80}, Color(1, 1, 0), &panel->gameObject());
    // A rounded blue button at the bottom.
    Image* button = AddImage("button", {640, 320}, Color(0, 0, 1));
    button->rectTransform()->SetAnchoredPosition({0, -400});
    auto round = Material::Create("round");
    round->shader = "UI/RoundRect";
    round->SetFloat("_Width", 640);
    round->SetFloat("_Height", 320);
    round->SetFloat("_RoundRadius", 120);
    button->material = round;

    // A collapsed mask hides all of its content (SDL reads a zero-size clip as none at all).
    Image* closed = AddImage("closed", {0, 0}, Color(1, 1, 1));
    closed->rectTransform()->SetAnchoredPosition({0, 400});
    closed->gameObject().AddComponent<RectMask2D>();
    AddImage("hidden", {200, 200}, Color(1, 0, 1), &closed->gameObject());

    OffscreenTarget target(90, 160);  // one canvas unit is an eighth of a pixel
    Draw(target);
    EXPECT_EQ(target.PixelAt(45, 30), background);
    EXPECT_EQ(target.PixelAt(5, 5), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(target.PixelAt(25, 5), background);
    // The panel (40 × 20 pixels in the middle) hides the box; its child shows only inside it.
    EXPECT_EQ(target.PixelAt(45, 72), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(target.PixelAt(45, 80), (Pixel{255, 255, 0, 255}));
    EXPECT_EQ(target.PixelAt(30, 80), (Pixel{255, 255, 0, 255}));
    EXPECT_EQ(target.PixelAt(20, 80), background);  // past the mask, the wide child is cut
    // The button spans x 5..85, y 110..150; its corners are cut with a 15-pixel radius.
    EXPECT_EQ(target.PixelAt(45, 130), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(target.PixelAt(7, 140), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(target.PixelAt(6, 111), background);
    EXPECT_EQ(target.PixelAt(84, 149), background);
}

// A rounded button is its straight middle and the rows of its two corner bands: wherever it lands
// between pixels, on either path, they meet without a gap or an overlap, so no line crosses it
// (a half-transparent button would show an overlap as a darker line, a gap as a light one).
TEST_F(OffscreenFixture, ARoundedButtonHasNoSeamWhereverItLandsBetweenPixels) {
    const Color fill(0.2f, 0.4f, 0.8f, 0.6f);
    for (bool direct : {true, false}) {
        for (float shift : {0.f, 0.25f, 0.5f, 0.6f, 0.75f}) {
            for (float radius : {10.f, 10.5f, 12.3f}) {
                SCOPED_TRACE(std::string(direct ? "painted" : "through SDL") + ", shift " + std::to_string(shift) +
                             ", radius " + std::to_string(radius));
                OffscreenTarget target(60, 80);
                SdlBackend backend(target.Renderer(), direct ? target.Surface() : nullptr);
                DrawList list;
                list.Clear(Color(1, 1, 1));
                list.AddRoundRect({5 + shift, 7 + shift, 40.3f + shift, 60.7f - shift}, fill, radius);
                backend.Draw(list);
                // The middle column, from the first to the last row fully inside.
                const Pixel inside = target.PixelAt(25, 40);
                for (int y = 9; y <= 65; ++y) ASSERT_EQ(target.PixelAt(25, y), inside) << "row " << y;
            }
        }
    }
}

// Painted into the surface as the glyphs' coverage, or copied through the renderer as a texture.
TEST_F(OffscreenFixture, TextIsDrawnInItsColourInsideItsBox) {
    RectTransform* rt = CreateUIObject(world, "Title", &canvas->gameObject());
    rt->SetSizeDelta({720, 400});
    auto* text = rt->gameObject().AddComponent<Text>();
    text->text = "RAIL";
    text->fontSize = 200;
    text->color = Color(1, 0, 0);
    for (bool direct : {true, false}) {
        OffscreenTarget target(180, 320);
        {
            SdlBackend backend(target.Renderer(), direct ? target.Surface() : nullptr);
            ASSERT_TRUE(backend.HasFont());
            FrameBuilder builder;
            DrawList list;
            builder.Build(world, 180, 320, list);
            backend.Draw(list);
            EXPECT_EQ(backend.CachedTextCount(), 1u);
            backend.Draw(list);  // drawn again from the cache
            EXPECT_EQ(backend.CachedTextCount(), 1u);
        }
        int inked = 0, stray = 0;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 180; ++x) {
                Pixel p = target.PixelAt(x, y);
                if (p == background) continue;
                bool inBox = y >= 110 && y < 210;
                (inBox && p.r > 100 && p.g == 0 ? inked : stray)++;
            }
        EXPECT_GT(inked, 200) << direct;
        EXPECT_LT(stray, inked / 4) << direct;  // blended edges only
    }
}

// The board kept as a layer gives the same pixels as painting everything each frame, wherever
// a moving piece passes: in front of a still block, behind it, over it, or away from it.
TEST_F(OffscreenFixture, KeptBoardLayerPaintsAsTheWholeScene) {
    std::vector<MeshRenderer*> board;
    for (float x : {-1.2f, 0.f, 1.2f}) {
        SceneObject* o = world.CreateObject("block");
        o->transform().localPosition = {x, -1, 0};
        o->transform().localRotation = Quat::Euler(30, 20, 0);
        board.push_back(o->AddComponent<MeshRenderer>(MeshKind::Box, Vec3{1, 1, 1.6f},
                                                      Material::Create("block", Color(0.2f, 0.6f, 0.2f))));
    }
    // Touching boxes: their shared faces are dropped, nothing else changes.
    for (float x : {-0.5f, 0.5f}) {
        SceneObject* o = world.CreateObject("base");
        o->transform().localPosition = {x, 1.5f, 0.5f};
        board.push_back(o->AddComponent<MeshRenderer>(MeshKind::Box, Vec3{1, 1, 1},
                                                      Material::Create("base", Color(0.7f, 0.7f, 0.5f))));
    }
    SceneObject* mover = world.CreateObject("mover");
    mover->AddComponent<MeshRenderer>(MeshKind::Car, Vec3{0.8f, 1.2f, 0.8f},
                                      Material::Create("car", Color(1, 0, 0)));
    auto* fx = world.CreateObject("fx")->AddComponent<MeshRenderer>(
        MeshKind::Sphere, Vec3{0.5f, 0.5f, 0.5f}, Material::Create("fx", Color(1, 1, 0, 0.5f)));

    OffscreenTarget kept(90, 160), whole(90, 160);
    SdlBackend keptBackend(kept.Renderer(), kept.Surface());
    FrameBuilder keptBuilder;
    DrawList list;
    for (MeshRenderer* r : board) r->isStatic = true;
    const Vec3 places[] = {{0, -1, -2}, {0, -1, 2}, {0.6f, -1, 0}, {0, 1.5f, -1}, {3, 3, 0}};
    for (const Vec3& at : places) {
        mover->transform().localPosition = at;
        fx->transform().localPosition = at + Vec3{0.3f, 0.2f, -0.5f};
        keptBuilder.Build(world, 90, 160, list);
        keptBackend.Draw(list);

        for (MeshRenderer* r : board) r->isStatic = false;
        Draw(whole);
        for (MeshRenderer* r : board) r->isStatic = true;
        int differ = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 90; ++x) differ += !(kept.PixelAt(x, y) == whole.PixelAt(x, y));
        // The dropped faces between the two bases may have shown a pixel along their seam.
        EXPECT_LE(differ, 4) << "mover at " << at.x << "," << at.y << "," << at.z;
    }
    EXPECT_FALSE(keptBuilder.Scene().LastStats().boardBuilt);
}

// Through a renderer (as in a browser), the kept board texture with the scene painted again
// around the moving pieces gives exactly the pixels of painting every triangle: a backdrop
// picture and a see-through board pane, a mover and a see-through effect passing in front
// of, behind and over still blocks, a see-through panel over them that fades and moves, a
// clip around the scene, and a board that changes. So does bringing the previous frame's pixels up to date with
// DrawChanges, as a canvas that keeps its drawing buffer is drawn.
TEST_F(OffscreenFixture, KeptBoardTextureThroughTheRendererPaintsAsTheWholeScene) {
    std::vector<Renderer*> board;
    SceneObject* backdrop = world.CreateObject("backdrop");
    backdrop->transform().localPosition = {0, 0, 20};
    auto* picture = backdrop->AddComponent<PictureRenderer>("sky", Vec2{30, 50}, Color{1, 1, 1, 1});
    picture->sortingOrder = -100;
    board.push_back(picture);
    for (float x : {-1.2f, 0.f, 1.2f}) {
        SceneObject* o = world.CreateObject("block");
        o->transform().localPosition = {x, -1, 0};
        o->transform().localRotation = Quat::Euler(30, 20, 0);
        board.push_back(o->AddComponent<MeshRenderer>(MeshKind::Box, Vec3{1, 1, 1.6f},
                                                      Material::Create("block", Color(0.2f, 0.6f, 0.2f))));
    }
    SceneObject* pane = world.CreateObject("pane");
    pane->transform().localPosition = {0.5f, 1, -0.5f};
    board.push_back(pane->AddComponent<MeshRenderer>(MeshKind::Box, Vec3{1.5f, 1.5f, 0.2f},
                                                     Material::Create("pane", Color(0.9f, 0.9f, 1, 0.4f))));
    for (Renderer* r : board) r->isStatic = true;
    SceneObject* mover = world.CreateObject("mover");
    mover->AddComponent<MeshRenderer>(MeshKind::Car, Vec3{0.8f, 1.2f, 0.8f}, Material::Create("car", Color(1, 0, 0)));
    auto* fx = world.CreateObject("fx")->AddComponent<MeshRenderer>(
        MeshKind::Sphere, Vec3{0.5f, 0.5f, 0.5f}, Material::Create("fx", Color(1, 1, 0, 0.5f)));

    TextureImage sky{4, 4, {}};
    for (int i = 0; i < 16; ++i)
        sky.rgba.insert(sky.rgba.end(), {static_cast<uint8_t>(i * 16), 90, static_cast<uint8_t>(255 - i * 9),
                                         static_cast<uint8_t>(i % 3 ? 255 : 120)});
    Image* panel = AddImage("panel", {50, 30}, Color(1, 1, 1, 0.5f));
    panel->rectTransform()->SetAnchoredPosition({10, 20});
    OffscreenTarget kept(360, 640), whole(360, 640), changed(360, 640);
    SdlBackend keptBackend(kept.Renderer()), wholeBackend(whole.Renderer()), changedBackend(changed.Renderer());
    wholeBackend.SetKeepBoard(false);
    for (SdlBackend* b : {&keptBackend, &wholeBackend, &changedBackend}) b->RegisterTexture("sky", sky);
    DrawList shown;
    bool anyShown = false;
    int changesOnly = 0;
    FrameBuilder builder;
    DrawList list;
    int fromTexture = 0;
    const Vec3 places[] = {{0, -1, -2}, {0, -1, 2}, {0.6f, -1, 0}, {0, 1.5f, -1}, {0.5f, 1, 0.5f}, {3, 3, 0}};
    for (bool clipped : {false, true}) {
        for (const Vec3& at : places) {
            mover->transform().localPosition = at;
            fx->transform().localPosition = at + Vec3{0.3f, 0.2f, -0.5f};
            // The panel fades and slides now and then: the UI changes between frames too.
            if (at.x > 0) {
                panel->color.a = 0.3f + 0.1f * at.y;
                panel->rectTransform()->SetAnchoredPosition({10 + 20 * at.x, 20});
            }
            builder.Build(world, 360, 640, list);
            DrawList clippedList;
            clippedList.PushClip({20, 30, 300, 500});
            for (const DrawCommand& c : list.Commands()) {
                if (auto* clear = std::get_if<ClearCommand>(&c)) clippedList.Clear(clear->color);
                if (auto* scene = std::get_if<SceneCommand>(&c)) clippedList.AddScene(*scene);
            }
            clippedList.PopClip();
            const DrawList& drawn = clipped ? clippedList : list;
            // The first frame of a changed board is painted straight; the next one keeps it.
            for (int frame = 0; frame < 2; ++frame) {
                keptBackend.Draw(drawn);
                wholeBackend.Draw(drawn);
                if (!(anyShown && changedBackend.DrawChanges(shown, drawn, {0, 0, 360, 640}))) changedBackend.Draw(drawn);
                changesOnly += changedBackend.LastSceneStats().changesOnly;
                shown = drawn;
                anyShown = true;
                fromTexture += keptBackend.LastSceneStats().boardFromTexture;
                int differ = 0, differChanged = 0;
                for (int y = 0; y < 640; ++y)
                    for (int x = 0; x < 360; ++x) {
                        differ += !(kept.PixelAt(x, y) == whole.PixelAt(x, y));
                        differChanged += !(changed.PixelAt(x, y) == whole.PixelAt(x, y));
                    }
                EXPECT_EQ(differ, 0) << "mover at " << at.x << "," << at.y << "," << at.z << " frame " << frame
                                     << (clipped ? " clipped" : "");
                EXPECT_EQ(differChanged, 0) << "changes only, mover at " << at.x << "," << at.y << "," << at.z
                                            << " frame " << frame << (clipped ? " clipped" : "");
            }
        }
        // The board changes: it is painted again, and the picture follows.
        pane->transform().localPosition.x += 0.7f;
    }
    EXPECT_GE(fromTexture, 8);
    EXPECT_GE(changesOnly, 4);
}

TEST(Letterbox, FitsTheDeviceScreenShapeCentred) {
    Device::Reset();  // 1080 × 1920
    struct Case {
        int w, h;
        DrawRect expected;
    };
    for (Case c :
         {Case{720, 1280, {0, 0, 720, 1280}}, Case{1000, 1280, {140, 0, 720, 1280}},
          Case{720, 2000, {0, 360, 720, 1280}}, Case{200, 200, {43, 0, 113, 200}}, Case{0, 100, {}}}) {
        DrawRect r = LetterboxViewport(c.w, c.h);
        EXPECT_EQ(r, c.expected) << c.w << "x" << c.h << " gave " << r.x << "," << r.y << " " << r.width
                                 << "x" << r.height;
    }
}

TEST_F(OffscreenFixture, ScreenshotFileIsAPngOfTheRequestedSize) {
    auto dir = std::filesystem::temp_directory_path() / "rf_offscreen_test";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "shot.png").string();
    std::filesystem::remove(path);
    std::string error;
    ASSERT_TRUE(RenderFrameToPng(world, 360, 640, path, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    auto u32 = [&](size_t at) {
        return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
               (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
    };
    EXPECT_EQ(u32(16), 360u);
    EXPECT_EQ(u32(20), 640u);

    EXPECT_FALSE(RenderFrameToPng(world, 360, 640, (dir / "missing" / "shot.png").string(), &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
}
