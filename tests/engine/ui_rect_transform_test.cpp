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
    void TearDown() override { Device::Reset(); }

    RectTransform* Child(const std::string& name, SceneObject* parent = nullptr) {
        return CreateUIObject(w, name, parent ? parent : &canvas->gameObject());
    }

    World w;
    Canvas* canvas = nullptr;
};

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
        EXPECT_NEAR(rt->anchoredPosition().x, c.anchoredPosition.x, 1e-3f);
        EXPECT_NEAR(rt->anchoredPosition().y, c.anchoredPosition.y, 1e-3f);
    }
}

TEST_F(RectTransformTest, OffsetsMoveOneEdgeAndKeepTheOther) {
    RectTransform* rt = Child("panel");
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectRect(rt->GetWorldRect(), 10, 20, 680, 1220);
    EXPECT_EQ(rt->offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{-30, -40}));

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
    ExpectRect(corner->GetWorldRect(), 65, 145, 50, 40);

    RectTransform* fill = Child("fill", &panel->gameObject());
    fill->SetAnchors({0, 0}, {1, 0.5f});
    fill->SetSizeDelta({0, 0});
    ExpectRect(fill->GetWorldRect(), 60, 140, 600, 500);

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
    button->SetAnchors({1, 0.5f}, {1, 0.5f});
    button->SetSizeDelta({80, 80});
    button->SetAnchoredPosition({-50, 0});
    ExpectRect(button->GetWorldRect(), 630, 1190, 80, 80);

    Device::Profile().screenHeight = 2340;  // taller: canvas 720 x 1560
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
    coin->SetAnchoredPositionX(300);
    EXPECT_NEAR(coin->transform().position().x, 300, 1e-3f);
}
