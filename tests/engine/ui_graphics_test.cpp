/*
 * Checks what the UI would draw without rendering anything: the order in which graphics are
 * visited, and the final colour of an image. The first test builds two canvases and collects names
 * through the draw-order walk. The second stacks group alpha, image colour and button tint on one
 * image and reads the combined result.
 */
#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"

using namespace rf;

namespace {
Image* AddImage(World& w, const std::string& name, SceneObject* parent) {
    return CreateUIObject(w, name, parent)->gameObject().AddComponent<Image>();
}
}  // namespace

// The canvas with order 10 is created first yet drawn last. Within a canvas a parent comes before
// its children and a whole subtree before the next sibling, hence A, A1, B. Inactive objects and
// disabled graphics are skipped.
TEST(UIGraphics, DrawOrderFollowsCanvasesThenTheTree) {
    Device::Reset();
    World w;
    Canvas* top = CreateCanvas(w, "Top", 10);
    Canvas* base = CreateCanvas(w, "Base");
    AddImage(w, "TopImage", &top->gameObject());
    Image* a = AddImage(w, "A", &base->gameObject());
    AddImage(w, "A1", &a->gameObject());
    AddImage(w, "B", &base->gameObject());
    AddImage(w, "Hidden", &base->gameObject())->gameObject().SetActive(false);
    AddImage(w, "Off", &base->gameObject())->SetEnabled(false);
    std::vector<std::string> order;
    ForEachGraphicInDrawOrder(w, [&](Canvas&, Graphic& g) { order.push_back(g.gameObject().name); });
    EXPECT_EQ(order, (std::vector<std::string>{"A", "A1", "B", "TopImage"}));
}

TEST(UIGraphics, DrawColourCombinesTintAndGroupAlpha) {
    Device::Reset();
    World w;
    Canvas* canvas = CreateCanvas(w, "Canvas");
    RectTransform* panel = CreateUIObject(w, "Panel", &canvas->gameObject());
    panel->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    RectTransform* inner = CreateUIObject(w, "Inner", &panel->gameObject());
    auto* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    Image* img = inner->gameObject().AddComponent<Image>();
    img->color = {1, 1, 1, 0.8f};
    // The image's own alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2. Ignoring the parent group
    // drops one factor, which gives 0.4.
    EXPECT_FLOAT_EQ(img->DrawColor().a, 0.2f);
    innerGroup->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(img->DrawColor().a, 0.4f);

    auto* button = inner->gameObject().AddComponent<Button>();
    EXPECT_EQ(button->image(), img);
    button->interactable = false;
    w.Step(1 / 60.f);
    // The image's own red is 1, so the drawn red equals the tint's red.
    EXPECT_FLOAT_EQ(img->DrawColor().r, button->colors.disabledColor.r);
    EXPECT_FLOAT_EQ(img->color.r, 1) << "the tint leaves the colour the game set";

    // Values above 1 are clamped to a full image.
    img->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
}
