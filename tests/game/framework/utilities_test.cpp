/*
 * Tests the small helpers: random picks, ranges and polar coordinates, device checks, transform
 * shortcuts, fades and colours. The random tests seed or reset the generator that RandomTools
 * shares between calls, and the device test rewrites the global profile, so it resets that at the
 * end. The rest work on values or on an object tree in a World of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <unordered_set>

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/framework/CUtils.h"
#include "game/framework/DeviceUtil.h"
#include "game/framework/EngineExtension.h"
#include "game/framework/RandomTools.h"
#include "game/framework/Records.h"
#include "game/framework/TransformExtension.h"

using namespace rf;

TEST(RandomToolsTest, DrawWithoutReplacementLeavesOneOutWhenAllAreAsked) {
    const std::vector<int> values{10, 20, 30, 40, 50};
    struct Case {
        int asked;
        size_t expected;
    };
    for (int seed = 0; seed < 50; ++seed) {
        RandomTools::InitState(seed);
        // Asking for all 5 values or more gives 4, a smaller request gives exactly what was asked,
        // and zero or a negative number gives nothing.
        for (Case c : {Case{5, 4}, Case{9, 4}, Case{2, 2}, Case{0, 0}, Case{-3, 0}}) {
            auto picked = RandomTools::PickRandom(values, c.asked);
            EXPECT_EQ(picked.size(), c.expected) << c.asked;
            // A set drops repeats, so equal sizes prove that no value was drawn twice.
            EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), picked.size());
            for (int v : picked) EXPECT_NE(std::find(values.begin(), values.end(), v), values.end());
        }
    }
    // An empty list gives an empty result here, whereas PickRandomOne throws.
    EXPECT_TRUE(RandomTools::PickRandom(std::vector<int>{}, 3).empty());
}

TEST(RandomToolsTest, WeightedPickFollowsTheWeights) {
    RandomTools::InitState(11);
    const std::vector<std::string> list{"a", "b", "c"};
    std::map<std::string, int> counts;
    // The weights add up to 4, so 4000 draws should give about 4000 * 1 / 4 = 1000 for a and 3000
    // for c. The margin of 150 is more than five standard deviations (about 27), and the fixed
    // seed keeps the counts the same from run to run.
    for (int i = 0; i < 4000; ++i) counts[RandomTools::PickRandomOne(list, {1, 0, 3})]++;
    EXPECT_EQ(counts["b"], 0);
    EXPECT_NEAR(counts["a"], 1000, 150);
    EXPECT_NEAR(counts["c"], 3000, 150);

    for (int i = 0; i < 50; ++i) {
        // With no weight at all the first element is taken.
        EXPECT_EQ(RandomTools::PickRandomOne(list, {0, 0, 0}), "a");
        // Weight falls past the list's end: the last element takes it.
        EXPECT_EQ(RandomTools::PickRandomOne(std::vector<int>{1, 2}, {0, 0, 5}), 2);
    }
}

TEST(RandomToolsTest, UniformPicksReachEveryElementAndEmptyListsAreRefused) {
    // Dropping the generator first lets HasGenerator show below that a pick creates it on demand.
    RandomTools::ResetGenerator();
    const int array[] = {1, 2, 3, 4};
    std::set<int> seen;
    // Missing one of four equally likely values in 200 draws has a chance of about 0.75 to the
    // power of 200, which is practically zero.
    for (int i = 0; i < 200; ++i) seen.insert(RandomTools::PickRandomOne(array));
    EXPECT_TRUE(RandomTools::HasGenerator());  // made on first use
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    for (int i = 0; i < 100; ++i) {
        int index = RandomTools::PickRandomIndex(3);
        EXPECT_TRUE(index >= 0 && index < 3);
    }
    EXPECT_EQ(RandomTools::Range(5, 5), 5);
    EXPECT_THROW(RandomTools::PickRandomOne(std::vector<int>{}), std::out_of_range);
}

TEST(Records, RangesAndPolar) {
    IntRange r{2, 4};
    // Both ends belong to the range.
    EXPECT_TRUE(r.In(2));
    EXPECT_TRUE(r.In(4));
    EXPECT_FALSE(r.In(5));
    EXPECT_FALSE(r.In(1));

    FloatRange f = FloatRange::Parse("1.5-3");
    EXPECT_FLOAT_EQ(f.Min, 1.5f);
    EXPECT_FLOAT_EQ(f.Max, 3);
    // The middle is (1.5 + 3) / 2 = 2.25 and the distance 3 - 1.5 = 1.5.
    EXPECT_FLOAT_EQ(f.Midlle(), 2.25f);
    EXPECT_FLOAT_EQ(f.Distance(), 1.5f);
    // (4.5 - 1.5) / 1.5 = 2, so a value past Max gives more than 1.
    EXPECT_FLOAT_EQ(f.Percent(4.5f), 2);  // not clamped
    // The text must hold two numbers with a dash between them. As the dash is the separator, a
    // negative bound such as in "-1-3" is refused too.
    for (const char* bad : {"2", "-1-3", "a-b", "1-", ""})
        EXPECT_THROW(FloatRange::Parse(bad), std::invalid_argument) << bad;

    // The comparison looks at Min alone, with a small tolerance: a difference of 0.00005 still
    // matches although Max differs, while 0.001 does not.
    FloatRangeCompare cmp;
    EXPECT_TRUE(cmp.Equals({1.0f, 5.0f}, {1.00005f, 9.0f}));
    EXPECT_FALSE(cmp.Equals({1.0f, 5.0f}, {1.001f, 5.0f}));
    // The comparer serves as hash and as equality, and both must ignore Max; otherwise the two
    // ranges starting at 1 could both stay in the set.
    std::unordered_set<FloatRange, FloatRangeCompare, FloatRangeCompare> set;
    set.insert(FloatRange{1, 5});
    set.insert(FloatRange{1, 9});
    EXPECT_EQ(set.size(), 1u);

    // The offset from the first point to the second is (0, 2), which makes radius 2 and an angle
    // of 90 degrees.
    Polar p(Vec2{0, 0}, Vec2{0, 2});
    EXPECT_FLOAT_EQ(p.radius, 2);
    EXPECT_NEAR(p.angle, 90, 1e-4);
    EXPECT_NEAR(p.ToVector2().x, 0, 1e-5);
    EXPECT_NEAR(p.ToVector2().y, 2, 1e-5);
    // ToVector2Start gives the same radius laid along the x axis, as if the angle were 0.
    EXPECT_NEAR(p.ToVector2Start().x, 2, 1e-5);
    EXPECT_NEAR(p.ToVector2Start().y, 0, 1e-5);
    // Angles are in degrees and turn counterclockwise, taking (1, 0) to (0, 1).
    Vec2 rotated = EngineExtension::Rotate({1, 0}, 90);
    EXPECT_NEAR(rotated.x, 0, 1e-6);
    EXPECT_NEAR(rotated.y, 1, 1e-6);
}

TEST(DeviceChecks, IphoneXAndIpad) {
    struct Case {
        const char* model;
        int w, h;
        bool iphoneX, ipad;
    };
    // The iPhone model match is case-sensitive, as "iphone10,3" fails, but some screen sizes
    // qualify under another model name, in portrait or landscape. The iPad check ignores case and
    // surrounding spaces, yet the name has to start with it: "My iPad" fails.
    const Case cases[] = {
        {"iPhone10,3", 1080, 1920, true, false},  {"iPhone11,8", 1080, 1920, true, false},
        {"iphone10,3", 1080, 1920, false, false}, {"Pixel", 1125, 2436, true, false},
        {"Pixel", 1560, 720, true, false},        {"  iPad Pro ", 2048, 2732, false, true},
        {"IPAD7,1", 1080, 1920, false, true},     {"My iPad", 1080, 1920, false, false},
    };
    for (const auto& c : cases) {
        // Each case starts from the default profile, so nothing carries over from the one before.
        Device::Reset();
        Device::Profile().model = c.model;
        Device::Profile().screenWidth = c.w;
        Device::Profile().screenHeight = c.h;
        EXPECT_EQ(DeviceUtil::IsIphoneXDevice(), c.iphoneX) << c.model;
        EXPECT_EQ(CUtils::IsIpad(), c.ipad) << c.model;
    }
    Device::Reset();
}

TEST(TransformExtensionTest, ListingPlacementAndChildren) {
    World world;
    auto* root = world.CreateObject("root");
    auto* a = world.CreateObject("A", root);
    world.CreateObject("B", root);
    world.CreateObject("A1", a);
    std::vector<std::string> names;
    for (SceneObject* o : CUtils::GetAllSceneObjects(root->transform())) names.push_back(o->name);
    // Siblings come out last first, B before A, and a child follows its parent.
    EXPECT_EQ(names, (std::vector<std::string>{"root", "B", "A", "A1"}));

    root->transform().localPosition = {0, 10, 0};
    root->transform().localScale = {2, 2, 2};
    // The root sits at y 10 with scale 2, so world height 4 is (4 - 10) / 2 = -3 in local terms.
    TransformExtension::SetWorldY(a->transform(), 4);
    EXPECT_NEAR(a->transform().position().y, 4, 1e-5);
    EXPECT_NEAR(a->transform().localPosition.y, -3, 1e-5);
    TransformExtension::SetWorldYOffset(a->transform(), 1);
    EXPECT_NEAR(a->transform().position().y, 5, 1e-5);
    // Offsets add to the current value, so two calls of 0.5 give 1, without the root's scale.
    TransformExtension::SetLocalXOffset(a->transform(), 0.5f);
    TransformExtension::SetLocalXOffset(a->transform(), 0.5f);
    EXPECT_FLOAT_EQ(a->transform().localPosition.x, 1);

    Templates::Register("test/Marker", [&](SceneObject* parent) {
        auto* o = world.CreateObject("Marker", parent);
        o->transform().localPosition = {1, 2, 3};
        return o;
    });
    // The name passed in replaces the template's "Marker", while the local position set by the
    // template survives the attachment to a moved and scaled parent.
    Transform* copy =
        TransformExtension::AddChildFromTemplate(root->transform(), ObjectTemplate{"test/Marker"}, "Car");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject().name, "Car");
    EXPECT_EQ(copy->parent(), &root->transform());
    EXPECT_EQ(copy->localPosition, (Vec3{1, 2, 3}));
    TransformExtension::MatchLocal(a->transform(), *copy);
    EXPECT_EQ(a->transform().localPosition, (Vec3{1, 2, 3}));

    // Only what lies below the root is destroyed; the root itself must still be found after the
    // step.
    TransformExtension::DestroyChildren(root->transform());
    world.Step(1 / 60.f);
    EXPECT_EQ(root->transform().childCount(), 0);
    EXPECT_EQ(world.Find("root"), root);
}

TEST(CUtilsTest, FadeReachesTheTargetAndZeroDurationIsImmediate) {
    World world;
    auto* o = world.CreateObject("Panel");
    auto* group = o->AddComponent<CanvasGroup>();
    // The fades run on a separate object, so destroying the panel later does not take away the
    // object that runs them.
    auto* host = world.CreateObject("Host")->AddComponent<CanvasGroup>();
    // A duration of 0 sets the alpha within StartRoutine, before any frame is stepped.
    host->StartRoutine(CUtils::FadeOut(*group, 0.2f, 0));
    EXPECT_FLOAT_EQ(group->alpha(), 0.2f);

    auto fade = host->StartRoutine(CUtils::FadeIn(*group, 1, 0.5f));
    world.StepSeconds(0.25f);
    // Half of the 0.5 seconds has passed: 0.2 + (1 - 0.2) * 0.5 = 0.6, with a margin for the frame
    // steps.
    EXPECT_NEAR(group->alpha(), 0.6f, 0.04f);
    world.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_FALSE(fade.IsRunning());

    // The group going away ends the fade.
    auto gone = host->StartRoutine(CUtils::FadeOut(*group, 0, 1));
    world.Destroy(o);
    // 0.2 seconds is far short of the fade's full second, so it can only have ended because its
    // group is gone.
    world.StepSeconds(0.2f);
    EXPECT_FALSE(gone.IsRunning());
}

TEST(CUtilsTest, OpacityAndInteractableColour) {
    World world;
    auto* root = world.CreateObject("Pic");
    auto* child = world.CreateObject("Child", root);
    auto* grandchild = world.CreateObject("Grand", child);
    for (auto* o : {root, child, grandchild}) o->AddComponent<PictureRenderer>();
    // The opacity reaches the object and its direct children; the grandchild keeps 1. A null
    // object is accepted and ignored.
    CUtils::SetSpriteOpacityWithChildren(root, 0.3f);
    CUtils::SetSpriteOpacityWithChildren(nullptr, 0.3f);
    EXPECT_FLOAT_EQ(root->GetComponent<PictureRenderer>()->color.a, 0.3f);
    EXPECT_FLOAT_EQ(child->GetComponent<PictureRenderer>()->color.a, 0.3f);
    EXPECT_FLOAT_EQ(grandchild->GetComponent<PictureRenderer>()->color.a, 1);

    auto* buttonObject = world.CreateObject("BtnBuy");
    auto* image = buttonObject->AddComponent<Image>();
    auto* button = buttonObject->AddComponent<Button>();
    image->color = Color{0.2f, 0.3f, 0.4f, 0.5f};
    auto* both = world.CreateObject("Both", buttonObject);
    both->AddComponent<Image>();
    both->AddComponent<Text>();
    auto* label = world.CreateObject("Label", both);
    label->AddComponent<Text>();
    // Copies the button image's alpha of 0.5 to the graphics below it. Where an object has both an
    // Image and a Text, only the Image changes, yet the walk goes on to the label underneath.
    EngineExtension::SetInteractableColor(*button);
    EXPECT_FLOAT_EQ(both->GetComponent<Image>()->color.a, 0.5f);
    EXPECT_FLOAT_EQ(both->GetComponent<Text>()->color.a, 1);
    EXPECT_FLOAT_EQ(label->GetComponent<Text>()->color.a, 0.5f);
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);

    std::list<int> ring{1, 2, 3};
    // The list is treated as a ring: after the last element comes the first, and before the first
    // comes the last.
    EXPECT_EQ(*CUtils::Next(ring, std::prev(ring.end())), 1);
    EXPECT_EQ(*CUtils::Previous(ring, ring.begin()), 3);
    EXPECT_EQ(*CUtils::Next(ring, ring.begin()), 2);
}
