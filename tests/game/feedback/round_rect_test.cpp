/*
 * Tests how the rounded rectangle graphic passes its size and corner radius to its material. A
 * size change made during a frame has to arrive in that same frame, whereas a new radius waits for
 * the next step. A shader name that is not supported must leave the graphic without a material of
 * its own.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "game/feedback/VoRoundRectGraphic.h"

using namespace rf;

TEST(VoRoundRectGraphic, FeedsSizeAtOnceAndRadiusNextFrame) {
    World w;
    Canvas* canvas = CreateCanvas(w, "Canvas");
    RectTransform* rt = CreateUIObject(w, "Panel", &canvas->gameObject());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({200, 100});
    auto* g = rt->gameObject().AddComponent<VoRoundRectGraphic>();
    g->_cornerArea = 12;
    w.Step(1 / 60.f);
    ASSERT_TRUE(g->material);
    EXPECT_FLOAT_EQ(g->material->GetFloat("_Width"), 200);
    EXPECT_FLOAT_EQ(g->material->GetFloat("_Height"), 100);

    // Resizes from inside Update, so the test covers a change made in the middle of a frame.
    struct Resizer : Component {
        RectTransform* target;
        void Update() override { target->SetSizeDelta({300, 120}); }
    };
    auto* resizer = w.CreateObject("resizer")->AddComponent<Resizer>();
    resizer->target = rt;
    w.Step(1 / 60.f);  // Start of the resizer
    w.Step(1 / 60.f);
    EXPECT_FLOAT_EQ(g->material->GetFloat("_Width"), 300);

    g->_cornerArea = 30;
    // Writing the field alone changes nothing in the material; the old 12 stays until the next
    // step.
    EXPECT_FLOAT_EQ(g->material->GetFloat("_RoundRadius"), 12);
    w.Step(1 / 60.f);
    EXPECT_FLOAT_EQ(g->material->GetFloat("_RoundRadius"), 30);
}

TEST(VoRoundRectGraphic, UnsupportedShaderKeepsTheDefaultMaterial) {
    World w;
    Canvas* canvas = CreateCanvas(w, "Canvas");
    RectTransform* rt = CreateUIObject(w, "Panel", &canvas->gameObject());
    auto* g = rt->gameObject().AddComponent<VoRoundRectGraphic>();
    // Set before the first step, so the graphic starts up with this name.
    g->shader = "Unknown/Shader";
    w.Step(1 / 60.f);
    EXPECT_FALSE(g->material);
    EXPECT_FALSE(g->OwnsMaterial());
}
