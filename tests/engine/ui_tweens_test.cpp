/*
 * Runs the UI tweens for anchored position, fill, fade and colour on one page object, checks that
 * each lands on its end value, then destroys the object mid-tween to check that no tween outlives
 * it.
 */
#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"

using namespace rf;

TEST(UITweens, AnimateUIPropertiesAndDieWithTheirObject) {
    Device::Reset();
    World w;
    Canvas* canvas = CreateCanvas(w, "Canvas");
    RectTransform* page = CreateUIObject(w, "PageRoot", &canvas->gameObject());
    auto* group = page->gameObject().AddComponent<CanvasGroup>();
    auto* bar = page->gameObject().AddComponent<Image>();
    bar->SetFillAmount(0.4f);

    DOAnchorPosX(*page, -700, 0.2f);
    page->SetAnchoredPositionY(50);  // the X tween leaves Y alone
    DOFillAmount(*bar, 0.57f, 0.5f);
    DOFade(*group, 0, 0.5f);
    DOColor(*bar, Color{1, 0, 0, 1}, 0.5f);
    // Long enough for the 0.2 s move and the three 0.5 s tweens to finish together.
    w.StepSeconds(0.5f);
    EXPECT_EQ(page->anchoredPosition(), (Vec2{-700, 50}));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.57f);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_EQ(bar->color, (Color{1, 0, 0, 1}));

    DOFade(*bar, 0, 1);
    EXPECT_TRUE(Tweens::IsTweening(bar));
    w.Destroy(&page->gameObject());
    w.StepSeconds(1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
