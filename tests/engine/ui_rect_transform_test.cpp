#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"

using namespace rf;

namespace {
class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Device::Reset();
        Device::Profile().screenWidth = 1080;
        Device::Profile().screenHeight = 1920;
        canvas = CreateCanvas(w, "Canvas");
    }
    // The device profile is shared between tests, so the changed screen size must not stay behind.
    void TearDown() override { Device::Reset(); }

    RectTransform* Child(const std::string& name, SceneObject* parent = nullptr) {
        return CreateUIObject(w, name, parent ? parent : &canvas->gameObject());
    }

    World w;
    Canvas* canvas = nullptr;
};

// Failures are reported at these lines, not at the caller's, so callers that loop add a trace
// naming the case.
void ExpectRect(const Rect& r, float x, float y, float width, float height) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, width, 1e-3f);
    EXPECT_NEAR(r.height, height, 1e-3f);
}
}  // namespace

// Portrait screens are matched by their width and grow in height; a screen wider than 9:16 is
// matched by its height and grows in width (a tablet, a phone on its side).
TEST_F(RectTransformTest, CanvasMatchesWidthAndFollowsAspect) {
    struct Case {
        int w, h;
        float scale, width, height;
    };
    for (Case c : {Case{1080, 1920, 1.5f, 720, 1280}, Case{1080, 2340, 1.5f, 720, 1560}, Case{720, 1280, 1, 720, 1280},
                   Case{1440, 1920, 1.5f, 960, 1280}, Case{2532, 1170, 1170.f / 1280, 2770.05f, 1280}}) {
        Device::Profile().screenWidth = c.w;
        Device::Profile().screenHeight = c.h;
        canvas->Refresh();
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->size().x, c.width, 0.01f);
        EXPECT_FLOAT_EQ(canvas->size().y, c.height);
        ExpectRect(canvas->rectTransform().GetWorldRect(), 0, 0, canvas->size().x, c.height);
    }
}

// Where the screen's points are known (the web page's CSS pixels), a unit is never under half a
// point while 720 units fit across: a phone on its side gets a short canvas instead of 27-point
// buttons; the shapes the height rule already serves keep their canvas.
TEST_F(RectTransformTest, CanvasKeepsAFingersSizeWhereThePointsAreKnown) {
    struct Case {
        const char* shape;
        int w, h;
        float points;  // per pixel
        float width, height;
        bool isShort;
    };
    const Case cases[] = {
        {"phone on its side, 844 x 390", 2769, 1280, 390.f / 1280, 1687.36f, 780, true},
        {"phone upright, 390 x 844", 720, 1558, 390.f / 720, 720, 1558, false},
        // A hair wider than 9:16 and small: a little short, but upright, so the portrait layout.
        {"small phone upright, 320 x 568", 721, 1280, 568.f / 1280, 720, 1278.2f, false},
        {"desktop, 1366 x 768", 2277, 1280, 768.f / 1280, 2277, 1280, false},
        {"tablet, 820 x 1180", 889, 1280, 1180.f / 1280, 889, 1280, false},
        {"points unknown: the height rule", 2769, 1280, 0, 2769, 1280, false},
    };
    for (const Case& c : cases) {
        Device::Profile().screenWidth = c.w;
        Device::Profile().screenHeight = c.h;
        Device::Profile().pointsPerPixel = c.points;
        canvas->Refresh();
        EXPECT_NEAR(canvas->size().x, c.width, 0.1f) << c.shape;
        EXPECT_NEAR(canvas->size().y, c.height, 0.1f) << c.shape;
        EXPECT_EQ(canvas->isShort(), c.isShort) << c.shape;
        if (c.points > 0 && c.isShort) {
            EXPECT_NEAR(canvas->scaleFactor() * c.points, Canvas::kMinUnitPoints, 1e-4f) << c.shape;
        }
    }
}

// A part with a landscape placement takes it while the canvas is short and its own one back
// when the screen turns upright; the safe-area insets come back in canvas units.
TEST_F(RectTransformTest, LandscapePlacementFollowsTheCanvasShape) {
    RectTransform* pill = Child("LevelBg");
    pill->SetAnchors({0.5f, 1}, {0.5f, 1});
    pill->SetSizeDelta({170, 120});
    pill->SetAnchoredPosition({0, -76});
    auto* placement = pill->gameObject().AddComponent<LandscapePlacement>();
    placement->Place(LandscapePlacement::Placement::Of(*pill), {{0, 1}, {0, 1}, {118, -206}, {170, 120}});
    ExpectRect(pill->GetWorldRect(), 275, 1144, 170, 120);  // upright: the top's middle

    Device::Profile().screenWidth = 2769;
    Device::Profile().screenHeight = 1280;
    Device::Profile().pointsPerPixel = 390.f / 1280;
    canvas->Refresh();
    placement->Update();
    ExpectRect(pill->GetWorldRect(), 33, 780 - 266, 170, 120);  // on its side: under the top-left corner

    Device::Profile().safeInsets = {0, 47 / Device::Profile().pointsPerPixel, 21 / Device::Profile().pointsPerPixel, 0};
    EXPECT_NEAR(canvas->SafeOffsetMin().y, 42, 0.01f);  // 21 CSS px at half a point per unit
    EXPECT_NEAR(canvas->SafeOffsetMax().x, -94, 0.01f);

    // A change made meanwhile (shortened by 20) is kept when the screen turns upright.
    pill->SetSizeDelta(pill->sizeDelta() - Vec2{0, 20});
    Device::Profile().screenWidth = 1080;
    Device::Profile().screenHeight = 1920;
    Device::Profile().pointsPerPixel = 0;
    canvas->Refresh();
    placement->Update();
    ExpectRect(pill->GetWorldRect(), 275, 1154, 170, 100);
}

// A window taller than its screen shrinks to fit with a margin; one that fits keeps its size.
TEST(FitInParentTest, ShrinksOnlyWhatDoesNotFit) {
    struct Case {
        const char* what;
        Vec2 size, offset, room;
        float scale;
    };
    const Case cases[] = {
        {"fits upright", {680, 1060}, {0, -30}, {720, 1280}, 1},
        {"fits exactly", {620, 880}, {0, 0}, {620, 880}, 1},
        {"too tall on its side", {680, 1060}, {0, -30}, {1688, 780}, (780 - 24) / 1120.f},
        {"too wide", {800, 400}, {0, 0}, {700, 1280}, (700 - 24) / 800.f},
    };
    for (const Case& c : cases) EXPECT_NEAR(FitInParent::ScaleFor(c.size, c.offset, c.room, 12), c.scale, 1e-5f) << c.what;
}

// The pivot point sits at the anchor plus the anchored position, and the size is the anchor span
// plus the size delta. For the centred case the pivot is at (370, 660), and taking off half of 200
// x 100 gives (270, 610). For the inset stretch the width is 720 - 40 = 680 around x 350, so the
// left edge is at 10.
TEST_F(RectTransformTest, WorldRectFromAnchorsPivotAndOffsets) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100}, {270, 610, 200, 100}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {615, 1225, 100, 50}},
        {"bottom left, pivot centre", {0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 50}, {100, 100}, {0, 0, 100, 100}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 720, 1280}},
        {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {10, 20, 680, 1220}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {0, 1160, 720, 120}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = Child(c.name);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        SCOPED_TRACE(c.name);
        ExpectRect(rt->GetWorldRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        // Reading the position back checks the reverse direction as well as the rectangle.
        EXPECT_NEAR(rt->anchoredPosition().x, c.anchoredPosition.x, 1e-3f);
        EXPECT_NEAR(rt->anchoredPosition().y, c.anchoredPosition.y, 1e-3f);
    }
}

TEST_F(RectTransformTest, OffsetsMoveOneEdgeAndKeepTheOther) {
    RectTransform* rt = Child("panel");
    rt->SetAnchors({0, 0}, {1, 1});
    // Offsets are distances of the lower-left and upper-right corners from their anchors. Here the
    // width is 720 - 10 - 30 = 680 and the height 1280 - 20 - 40 = 1220.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectRect(rt->GetWorldRect(), 10, 20, 680, 1220);
    EXPECT_EQ(rt->offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{-30, -40}));

    // Lowers only the top edge, to 84 below the anchor, so the height becomes 1280 - 20 - 84 =
    // 1176 while the lower corner stays put.
    rt->SetOffsetMax({rt->offsetMax().x, rt->offsetMax().y - 44});
    ExpectRect(rt->GetWorldRect(), 10, 20, 680, 1176);
    EXPECT_EQ(rt->offsetMin(), (Vec2{10, 20}));
}

TEST_F(RectTransformTest, NestedRectanglesWithScale) {
    RectTransform* panel = Child("panel");
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetSizeDelta({-120, -280});  // 600 x 1000, centred
    RectTransform* corner = Child("corner", &panel->gameObject());
    corner->SetAnchors({0, 0}, {0, 0});
    corner->SetPivot({0, 0});
    corner->SetSizeDelta({50, 40});
    corner->SetAnchoredPosition({5, 5});
    // The panel's lower-left corner is at ((720 - 600) / 2, (1280 - 1000) / 2) = (60, 140), and
    // the child sits 5 units in from it.
    ExpectRect(corner->GetWorldRect(), 65, 145, 50, 40);

    RectTransform* fill = Child("fill", &panel->gameObject());
    // Stretches over the lower half of the panel, so with no size delta it takes the full 600
    // width and 500 of the 1000 height.
    fill->SetAnchors({0, 0}, {1, 0.5f});
    fill->SetSizeDelta({0, 0});
    ExpectRect(fill->GetWorldRect(), 60, 140, 600, 500);

    // Scaling works around the panel's centre at (360, 640), giving 300 x 500 from (210, 390). The
    // corner's offset of 5 and its size are halved too, which puts it at (212.5, 392.5).
    panel->transform().localScale = {0.5f, 0.5f, 1};
    ExpectRect(panel->GetWorldRect(), 210, 390, 300, 500);
    ExpectRect(corner->GetWorldRect(), 212.5f, 392.5f, 25, 20);
}

TEST_F(RectTransformTest, ResizingKeepsChildrenOnTheirAnchors) {
    RectTransform* bar = Child("TopBar");
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, 100});
    RectTransform* button = Child("BtnSetting", &bar->gameObject());
    // Anchored to the middle of the bar's right edge. The centre is at 720 - 50 = 670 across and
    // 1230 up, so the 80 unit square starts at (630, 1190).
    button->SetAnchors({1, 0.5f}, {1, 0.5f});
    button->SetSizeDelta({80, 80});
    button->SetAnchoredPosition({-50, 0});
    ExpectRect(button->GetWorldRect(), 630, 1190, 80, 80);

    Device::Profile().screenHeight = 2340;  // taller: canvas 720 x 1560
    // The bar hangs from the top, so it moves up by the 280 units the canvas gained, and the
    // button moves with it.
    canvas->Refresh();
    ExpectRect(bar->GetWorldRect(), 0, 1460, 720, 100);
    ExpectRect(button->GetWorldRect(), 630, 1470, 80, 80);

    // A background whose width follows its text keeps its right-anchored icon on its edge.
    RectTransform* bg = Child("Bg");
    bg->SetSizeDelta({110, 60});
    RectTransform* icon = Child("Icon", &bg->gameObject());
    icon->SetAnchors({1, 0.5f}, {1, 0.5f});
    icon->SetSizeDelta({20, 20});
    bg->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 176);
    EXPECT_FLOAT_EQ(bg->width(), 176);
    // The background stays centred at 360 and its right edge is half of 176 further on. The icon
    // has no offset, so its centre lies on that edge.
    EXPECT_NEAR(icon->GetWorldRect().center().x, 360 + 88, 1e-3f);
}

TEST_F(RectTransformTest, TransformMovesAndAnchoredPositionAgree) {
    RectTransform* coin = Child("coin");
    coin->SetAnchors({0, 0}, {0, 0});
    coin->SetSizeDelta({40, 40});
    // Canvas world space is canvas units, so a world move is a canvas move.
    coin->transform().SetPosition({100, 200, 0});
    EXPECT_NEAR(coin->GetWorldRect().center().x, 100, 1e-3f);
    EXPECT_NEAR(coin->anchoredPosition().x, 100, 1e-3f);
    EXPECT_NEAR(coin->anchoredPosition().y, 200, 1e-3f);
    // The other direction: setting the anchored position must move the transform as well.
    coin->SetAnchoredPositionX(300);
    EXPECT_NEAR(coin->transform().position().x, 300, 1e-3f);
}
