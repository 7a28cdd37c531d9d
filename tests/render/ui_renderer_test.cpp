/*
 * Builds small UI trees, renders them through UiRenderer and checks the draw commands that come
 * out, with no window or pixels involved. The fixture supplies a world with one canvas; the tests
 * hang images or text under it, call Render, then pick commands out of the draw list by type.
 * Layout is set in canvas units with y up and checked in pixels with y down: the 360 × 640
 * viewport is half of a 720 × 1280 reference, so lengths halve. Command pointers lead into the
 * shared list and must be read before the next Render.
 */
#include "render/ui_renderer.h"

#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"

using namespace rf;

namespace {

class UiFixture : public ::testing::Test {
protected:
    // Device state is static and outlives a test, so it is reset before the canvas is made and
    // again in TearDown; otherwise one test's settings would reach the next.
    void SetUp() override {
        Device::Reset();
        canvas = CreateCanvas(world, "Canvas");
    }
    void TearDown() override { Device::Reset(); }

    // A null parent puts the image directly under the fixture's canvas. Siblings draw in the order
    // they are added, so the order of these calls matters to the tests.
    Image* AddImage(const std::string& name, SceneObject* parent, Color color = Color(1, 1, 1)) {
        RectTransform* rt = CreateUIObject(world, name, parent ? parent : &canvas->gameObject());
        auto* image = rt->gameObject().AddComponent<Image>();
        image->color = color;
        return image;
    }
    // Half the reference size: one canvas unit is half a pixel.
    void Render(float w = 360, float h = 640) {
        // Without the reset, commands of an earlier frame would be counted along with this one's.
        list.Reset();
        ui.Render(world, w, h, list);
    }
    // Keeps the draw order but drops every other command kind, so filled images, round rects and
    // text do not show up here. The pointers lead into list and go stale at the next Render.
    std::vector<const QuadCommand*> Quads() const {
        std::vector<const QuadCommand*> out;
        for (auto& c : list.Commands())
            if (auto* q = std::get_if<QuadCommand>(&c)) out.push_back(q);
        return out;
    }

    World world;
    Canvas* canvas = nullptr;
    UiRenderer ui;
    DrawList list;
};

void ExpectRect(const DrawRect& r, DrawRect e, const char* what) {
    EXPECT_NEAR(r.x, e.x, 1e-3f) << what;
    EXPECT_NEAR(r.y, e.y, 1e-3f) << what;
    EXPECT_NEAR(r.width, e.width, 1e-3f) << what;
    EXPECT_NEAR(r.height, e.height, 1e-3f) << what;
}

// Shoelace formula: the cross products of successive corners sum to twice the signed area, and
// fabs drops the sign, so either winding works. The unit square sums to 2 and gives 1. The modulo
// closes the polygon from its last corner to its first.
float Area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::fabs(a) * 0.5f;
}

}  // namespace

TEST_F(UiFixture, RectanglesLandWhereTheirAnchorsPutThem) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        DrawRect expected;  // pixels of a 360 × 640 viewport, y down
    };
    // Top right corner, traced: the right edge is 720 - 10 = 710 units, or 355 pixels, and the
    // width of 50 pixels puts x at 305; 20 units down from the top is y = 10. Where the anchors
    // are apart, sizeDelta is added to the span between them: the left column is 1280 - 40 = 1240
    // units high, or 620 pixels.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {130, 295, 100, 50}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {305, 10, 50, 25}},
        {"bottom bar across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}, {0, 580, 360, 60}},
        {"full screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 360, 640}},
        {"left column, inset", {0, 0}, {0, 1}, {0, 0.5f}, {20, 0}, {80, -40}, {10, 10, 40, 620}},
    };
    for (const Case& c : cases) {
        Image* image = AddImage(c.what, nullptr);
        RectTransform* rt = image->rectTransform();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        Render();
        auto quads = Quads();
        ASSERT_EQ(quads.size(), 1u) << c.what;
        ExpectRect(quads[0]->rect, c.expected, c.what);
        // Removed at once, so that the next case again finds exactly one quad.
        world.DestroyImmediate(&image->gameObject());
    }
}

TEST_F(UiFixture, DrawsInTreeOrderAndSkipsWhatIsOff) {
    Image* back = AddImage("back", nullptr, Color(1, 0, 0));
    AddImage("child of back", &back->gameObject(), Color(0, 1, 0));
    AddImage("front", nullptr, Color(0, 0, 1));
    Image* inactive = AddImage("inactive", nullptr);
    AddImage("child of inactive", &inactive->gameObject(), Color(1, 1, 0));
    // Switching the object off must also hide its child, while the next line disables just the
    // component of an object that stays active.
    inactive->gameObject().SetActive(false);
    AddImage("disabled", nullptr)->SetEnabled(false);
    // Made after the fixture's canvas yet drawn over it, and the one at -5 is made last yet drawn
    // first: sorting order beats creation order.
    Canvas* over = CreateCanvas(world, "Popups", 5);
    AddImage("popup", &over->gameObject(), Color(1, 0, 1));
    Canvas* under = CreateCanvas(world, "Background", -5);
    AddImage("backdrop", &under->gameObject(), Color(0, 1, 1));

    // Renders afresh on each call, so it sees changes made to the tree in between.
    auto colours = [&] {
        Render();
        std::vector<Color> order;
        for (auto* q : Quads()) order.push_back(q->color);
        return order;
    };
    // Canvases by sorting order; inside one, parents before children, earlier siblings first.
    EXPECT_EQ(colours(), (std::vector<Color>{Color(0, 1, 1), Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1),
                                             Color(1, 0, 1)}));
    // A popup made the last sibling comes out on top of the one before it.
    world.Find("back")->transform().SetAsLastSibling();
    // The green child moves along with its parent, and both stay below the popup, because sibling
    // order counts only inside one canvas.
    EXPECT_EQ(colours(), (std::vector<Color>{Color(0, 1, 1), Color(0, 0, 1), Color(1, 0, 0), Color(0, 1, 0),
                                             Color(1, 0, 1)}));
}

TEST_F(UiFixture, CanvasGroupAlphaMultipliesDownTheTree) {
    Image* panel = AddImage("panel", nullptr, Color(1, 1, 1, 0.8f));
    panel->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* inner = AddImage("inner", &panel->gameObject(), Color(1, 1, 1, 1));
    inner->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Render();
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0]->color.a, 0.4f);
    EXPECT_FLOAT_EQ(quads[1]->color.a, 0.25f);

    // A group at zero hides its whole subtree.
    panel->gameObject().GetComponent<CanvasGroup>()->SetAlpha(0);
    Render();
    EXPECT_TRUE(Quads().empty());
}

TEST_F(UiFixture, FilledImagesShowTheirShare) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vec2 inside, outside;  // points of the unit square (y up) that must and must not be covered
    };
    using F = Image::FillMethod;
    // The two probe points catch a wrong origin or direction that the area alone would miss.
    // Radial360 from the left, clockwise, at 0.75 runs over the top and the right to the bottom,
    // so just the lower left quarter stays open and (0.2, 0.2) must be outside.
    const Case cases[] = {
        {F::Horizontal, Image::OriginLeft, true, 0.25f, {0.1f, 0.5f}, {0.4f, 0.5f}},
        {F::Horizontal, Image::OriginRight, true, 0.25f, {0.9f, 0.5f}, {0.6f, 0.5f}},
        {F::Vertical, Image::OriginBottom, true, 0.5f, {0.5f, 0.2f}, {0.5f, 0.8f}},
        {F::Vertical, Image::OriginTop, true, 0.5f, {0.5f, 0.8f}, {0.5f, 0.2f}},
        // From the bottom, clockwise: the lower left quarter first.
        {F::Radial360, Image::Origin360Bottom, true, 0.25f, {0.2f, 0.3f}, {0.8f, 0.3f}},
        {F::Radial360, Image::Origin360Bottom, false, 0.25f, {0.8f, 0.3f}, {0.2f, 0.3f}},
        {F::Radial360, Image::Origin360Top, true, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
        {F::Radial360, Image::Origin360Left, true, 0.75f, {0.5f, 0.9f}, {0.2f, 0.2f}},
        {F::Radial180, 0, true, 0.5f, {0.2f, 0.4f}, {0.8f, 0.4f}},
        {F::Radial90, 0, true, 0.5f, {0.3f, 0.8f}, {0.8f, 0.3f}},
    };
    // Even-odd test: counts the edges crossed by a ray going right from q, an odd count meaning
    // inside. The first condition takes only edges whose ends lie on different sides of q.y, which
    // also keeps the divisor from being zero.
    auto insidePolygon = [](const std::vector<Vec2>& p, Vec2 q) {
        bool in = false;
        // j trails i by one and starts at the last corner, so the closing edge is tested as well.
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
            if ((p[i].y > q.y) != (p[j].y > q.y) &&
                q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                in = !in;
        return in;
    };
    for (const Case& c : cases) {
        auto poly = FillPolygon(c.method, c.origin, c.clockwise, c.amount);
        std::string what = std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(c.origin) +
                           (c.clockwise ? " cw " : " ccw ") + std::to_string(c.amount);
        // Stops here on a degenerate polygon, for which the area and the point tests would say
        // nothing useful.
        ASSERT_GE(poly.size(), 3u) << what;
        // Sweeps in steps of 45 degrees from the centre, or straight fills, cover exactly their share.
        EXPECT_NEAR(Area(poly), c.amount, 1e-4f) << what;
        EXPECT_TRUE(insidePolygon(poly, c.inside)) << what;
        EXPECT_FALSE(insidePolygon(poly, c.outside)) << what;
    }
    // The two ends of the range: nothing filled gives no polygon at all, and a full radial fill
    // gives the whole unit square.
    EXPECT_TRUE(FillPolygon(F::Radial360, 0, true, 0).empty());
    EXPECT_NEAR(Area(FillPolygon(F::Radial90, 2, false, 1)), 1, 1e-5f);

    // In the frame: a bar filled to a quarter covers the left quarter of its rectangle.
    Image* bar = AddImage("bar", nullptr, Color(0, 1, 0));
    bar->rectTransform()->SetSizeDelta({400, 40});
    bar->type = Image::Type::Filled;
    bar->fillMethod = F::Horizontal;
    bar->SetFillAmount(0.25f);
    Render();
    // Stays at -1 if the bar produced no triangles, so a fill drawn as some other command fails
    // the check below.
    float maxX = -1;
    for (auto& cmd : list.Commands())
        if (auto* t = std::get_if<TrianglesCommand>(&cmd))
            for (auto& v : t->vertices) maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(maxX, 80 + 200 * 0.25f, 1e-3f);  // 200 pixels wide from x = 80
}

// The three material values are in canvas units, like the size, and must be scaled with it: 300 ×
// 120 units become 150 × 60 pixels, centred at x = 105, y = 290.
TEST_F(UiFixture, RoundRectMaterialBecomesARoundedRectangle) {
    Image* button = AddImage("button", nullptr, Color(1, 0.5f, 0));
    button->rectTransform()->SetSizeDelta({300, 120});
    // As the rounded-rectangle graphic makes it: no shader name, just the three values.
    auto m = Material::Create("round");
    m->SetFloat("_Width", 300);
    m->SetFloat("_Height", 120);
    m->SetFloat("_RoundRadius", 40);
    button->material = m;
    Render();
    const RoundRectCommand* rr = nullptr;
    for (auto& c : list.Commands())
        if (auto* r = std::get_if<RoundRectCommand>(&c)) rr = r;
    ASSERT_NE(rr, nullptr);
    ExpectRect(rr->rect, {105, 290, 150, 60}, "round rect");
    EXPECT_FLOAT_EQ(rr->radius, 20);  // 40 units at half a pixel each
}

TEST_F(UiFixture, TextCarriesSizeAlignmentAndEffects) {
    RectTransform* rt = CreateUIObject(world, "LevelText", &canvas->gameObject());
    rt->SetSizeDelta({400, 100});
    auto* text = rt->gameObject().AddComponent<Text>();
    text->text = "Level 7";
    text->fontSize = 48;
    text->alignment = TextAnchor::UpperRight;
    text->color = Color(1, 1, 1);
    text->shadow = true;
    text->shadowColor = Color(0, 0, 0, 0.5f);
    Render();
    std::vector<const TextCommand*> texts;
    for (auto& c : list.Commands())
        if (auto* t = std::get_if<TextCommand>(&c)) texts.push_back(t);
    // The shadow is a text command of its own and comes first, so that the main text is painted
    // over it.
    ASSERT_EQ(texts.size(), 2u);
    const TextCommand& shadow = *texts[0];
    const TextCommand& main = *texts[1];
    EXPECT_EQ(main.text, "Level 7");
    // Font size scales like any other length: 48 units at half a pixel each.
    EXPECT_FLOAT_EQ(main.fontSize, 24);
    EXPECT_EQ(main.horizontal, HorizontalAlign::Right);
    EXPECT_EQ(main.vertical, VerticalAlign::Top);
    ExpectRect(main.box, {80, 295, 200, 50}, "text box");
    EXPECT_EQ(shadow.color, Color(0, 0, 0, 0.5f));
    EXPECT_NEAR(shadow.box.x - main.box.x, 0.5f, 1e-4f);  // one unit right and down
    EXPECT_NEAR(shadow.box.y - main.box.y, 0.5f, 1e-4f);
}

TEST_F(UiFixture, MasksClipTheirChildren) {
    Image* viewport = AddImage("ScrollView", nullptr, Color(1, 1, 1));
    viewport->rectTransform()->SetSizeDelta({200, 200});
    // Hides the mask's own quad but must leave the clipping in place; if the quad were drawn,
    // "mask" would appear in the list below.
    viewport->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
    AddImage("content", &viewport->gameObject(), Color(1, 0, 0))->rectTransform()->SetSizeDelta({600, 600});
    AddImage("after", nullptr, Color(0, 0, 1));
    Render();
    std::vector<std::string> kinds;
    for (auto& c : list.Commands()) {
        if (auto* clip = std::get_if<ClipCommand>(&c)) {
            kinds.push_back(clip->enabled ? "clip" : "unclip");
            // 200 units make 100 pixels, centred in the viewport: (360 - 100) / 2 = 130 and (640 -
            // 100) / 2 = 270.
            if (clip->enabled) ExpectRect(clip->rect, {130, 270, 100, 100}, "mask");
        } else if (auto* q = std::get_if<QuadCommand>(&c)) {
            kinds.push_back(q->color == Color(1, 0, 0)   ? "content"
                            : q->color == Color(0, 0, 1) ? "after"
                                                         : "mask");
        }
    }
    // The clip has to be lifted right after the mask's subtree, or the later sibling would be cut
    // by it too.
    EXPECT_EQ(kinds, (std::vector<std::string>{"clip", "content", "unclip", "after"}));
}
