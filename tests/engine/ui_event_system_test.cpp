/*
 * Drives the UI event system with injected pointer input and checks which objects receive presses,
 * clicks and drags. The fixture builds a world with one canvas, and its helpers place images and
 * buttons whose listeners append to a shared click list; probe components append to a second list.
 * A test lays out boxes, injects pointer events in pixels, then compares those lists with the
 * expected order. Injection is handled at once, so most tests never step the world; a step is used
 * where per-frame input state or a deferred destroy matters. The event system and device profile
 * are reached through static accessors, so the fixture resets both before and after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"

using namespace rf;

namespace {
// Records every pointer event it gets, as "Name:Event".
struct Probe : Component,
               IPointerDownHandler,
               IPointerUpHandler,
               IPointerClickHandler,
               IBeginDragHandler,
               IDragHandler,
               IEndDragHandler {
    // Points to a list owned by the test, which must outlive this component.
    std::vector<std::string>* log;
    explicit Probe(std::vector<std::string>* l) : log(l) {}
    void Note(const char* what) { log->push_back(gameObject().name + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData& e) override {
        Note("Drag");
        // Kept so a test can tell whether the delta is measured from the previous move or from the
        // press.
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
    Vec2 lastDelta;
};

// A surface that only takes presses and drags, as a touch pad does.
struct DragSurface : Component, IPointerDownHandler, IDragHandler {
    // Shares the fixture's list with Probe, so both kinds of entry appear in one sequence.
    std::vector<std::string>* log;
    explicit DragSurface(std::vector<std::string>* l) : log(l) {}
    void OnPointerDown(PointerEventData&) override { log->push_back(gameObject().name + ":Down"); }
    void OnDrag(PointerEventData&) override { log->push_back(gameObject().name + ":Drag"); }
};

// The members start empty for each test because gtest builds a new fixture object per test; only
// the event system and the device need resetting by hand.
class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Device::Reset();
        Device::Profile().screenWidth = 720;  // one pixel per unit keeps the numbers readable
        Device::Profile().screenHeight = 1280;
        es->Reset();
        canvas = CreateCanvas(w, "Canvas");
    }
    void TearDown() override {
        es->Reset();
        Device::Reset();
    }

    // An image at (x, y) of the given size (canvas units, lower-left corner) under a parent.
    Image* Box(const std::string& name, Rect r, SceneObject* parent = nullptr) {
        RectTransform* rt = CreateUIObject(w, name, parent ? parent : &canvas->gameObject());
        // With both anchors and the pivot at the lower-left corner, the position is the box's own
        // lower-left corner and the size delta is its full size, so a Rect can be used as it is.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(r.size());
        // Positions are given in canvas units, whatever the parent.
        rt->transform().SetPosition({r.x, r.y, 0});
        return rt->gameObject().AddComponent<Image>();
    }
    Button* ButtonBox(const std::string& name, Rect r, SceneObject* parent = nullptr) {
        Image* img = Box(name, r, parent);
        // The button goes on the same object as the image, which gives it an area that raycasts
        // can hit.
        auto* b = img->gameObject().AddComponent<Button>();
        // The name is captured by value because the listener runs long after this call has
        // returned.
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // Press and release at one point with no frame between them, so whatever they hit is decided
    // within the two calls.
    void Tap(Vec2 p) {
        es->InjectPointerDown(p);
        es->InjectPointerUp(p);
    }

    World w;
    EventSystem* es = EventSystem::Current();
    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
    std::vector<std::string> log;
};
}  // namespace

// Below covers 100 to 300 on both axes and Above 150 to 350. The point (160, 160) lies in both
// boxes and (120, 120) only in Below. Above has no click handler, yet it still absorbs the press:
// handlers are looked for on the hit object and its parents, not on siblings beneath it.
TEST_F(EventSystemTest, PressGoesToTheTopmostTarget) {
    ButtonBox("Below", {100, 100, 200, 200});
    Image* above = Box("Above", {150, 150, 200, 200});
    Tap({160, 160});
    EXPECT_TRUE(clicks.empty()) << "a later sibling covers the button";
    Tap({120, 120});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));

    // Whatever takes presses no more lets them through to the button; a transparent graphic still takes them.
    struct Case {
        const char* what;
        // Each change needs an exact undo, because the cases run one after another on the same two
        // boxes.
        std::function<void()> change, restore;
        bool reachesBelow;
    };
    // Added with its defaults, under which the box still blocks; the transparent case relies on
    // that.
    auto* group = above->gameObject().AddComponent<CanvasGroup>();
    const Case cases[] = {
        {"raycastTarget off", [&] { above->raycastTarget = false; }, [&] { above->raycastTarget = true; },
         true},
        {"inactive", [&] { above->gameObject().SetActive(false); },
         [&] { above->gameObject().SetActive(true); }, true},
        {"graphic disabled", [&] { above->SetEnabled(false); }, [&] { above->SetEnabled(true); }, true},
        {"group not blocking", [&] { group->blocksRaycasts = false; }, [&] { group->blocksRaycasts = true; },
         true},
        {"transparent", [&] { above->SetAlpha(0); }, [&] { above->SetAlpha(1); }, false},
    };
    // The tap point stays inside both boxes, so a click can only mean that the press passed
    // through Above.
    for (const Case& c : cases) {
        clicks.clear();
        c.change();
        Tap({160, 160});
        EXPECT_EQ(!clicks.empty(), c.reachesBelow) << c.what;
        c.restore();
    }
}

// The label is hit first, being drawn over its parent, but handles no clicks, so the click climbs
// to the panel. The full raycast returns two hits, label and panel; the canvas adds none of its
// own.
TEST_F(EventSystemTest, ChildrenDrawOverParentsAndTheHandlerIsFoundUpTheTree) {
    Button* panel = ButtonBox("Panel", {0, 0, 400, 400});
    Box("Label", {50, 50, 100, 100}, &panel->gameObject());
    EXPECT_EQ(es->RaycastTopmost({60, 60})->name, "Label");
    Tap({60, 60});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Panel"}));
    EXPECT_EQ(es->RaycastAll({60, 60}).size(), 2u);
}

TEST_F(EventSystemTest, CanvasesStackBySortingOrder) {
    Canvas* overlay = CreateCanvas(w, "Overlay", 5);
    // Created after the overlay but drawn below it.
    Canvas* base = CreateCanvas(w, "Base", 0);
    ButtonBox("OnOverlay", {0, 0, 100, 100}, &overlay->gameObject());
    ButtonBox("OnBase", {0, 0, 100, 100}, &base->gameObject());
    Tap({50, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"OnOverlay"}));
    // Now below Base's order of 0. No frame is stepped before the next tap, so the new order must
    // count for presses straight away.
    overlay->sortingOrder = -1;
    Tap({50, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"OnOverlay", "OnBase"}));
}

// Three layouts build up on one canvas, and later boxes lie over earlier ones. The positions are
// chosen so that each tap has one possible receiver, which means that moving or resizing an early
// box can change the later checks.
TEST_F(EventSystemTest, CanvasGroupsAndMasks) {
    // A group that lets presses through, with a child group that stands on its own.
    Image* dim = Box("Dim", {0, 0, 720, 1280});
    auto* g = dim->gameObject().AddComponent<CanvasGroup>();
    // Applies to the whole subtree, so Own would be passed through as well without a group that
    // ignores its parents.
    g->blocksRaycasts = false;
    ButtonBox("Under", {0, 0, 300, 300});
    dim->transform().SetAsLastSibling();
    Button* own = ButtonBox("Own", {400, 400, 100, 100}, &dim->gameObject());
    own->gameObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    // Inside Dim and Under, so the click shows that the press went through Dim. The next tap, at
    // (450, 450), falls in Own, which covers 400 to 500.
    Tap({10, 10});
    Tap({450, 450});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Under", "Own"}));

    // A non-interactable group still covers what is below, and its buttons stay silent.
    clicks.clear();
    Image* sheet = Box("Sheet", {0, 0, 300, 300});
    sheet->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    Button* inner = ButtonBox("Inner", {0, 0, 50, 50}, &sheet->gameObject());
    // Hits Inner, which the parent group silences. The following tap at (100, 100) misses Inner
    // and hits Sheet; Under lies beneath both points and must not get either press.
    Tap({10, 10});
    Tap({100, 100});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(inner->IsInteractable());

    // A mask hides (and shields) the part of a child outside it.
    RectTransform* view = CreateUIObject(w, "View", &canvas->gameObject());
    view->SetAnchors({0, 0}, {0, 0});
    view->SetPivot({0, 0});
    view->SetSizeDelta({100, 100});
    view->transform().SetPosition({600, 0, 0});
    // The view spans x from 600 to 700 while its child Wide reaches 720. A tap at x 650 lies
    // inside both and clicks; one at 710 is on the child but outside the mask, so only one click
    // is recorded.
    view->gameObject().AddComponent<RectMask2D>();
    ButtonBox("Wide", {600, 0, 120, 100}, &view->gameObject());
    Tap({650, 50});
    Tap({710, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Wide"}));
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameTarget) {
    Button* a = ButtonBox("A", {0, 0, 100, 100});
    ButtonBox("B", {200, 0, 100, 100});
    es->InjectPointerDown({50, 50});
    EXPECT_TRUE(a->isPressed());
    // The release lands on B with no move before it. Neither button clicks: A was not released on,
    // and B was not pressed.
    es->InjectPointerUp({250, 50});
    EXPECT_FALSE(a->isPressed());
    EXPECT_TRUE(clicks.empty());

    es->InjectPointerDown({50, 50});
    es->InjectPointerMove({250, 50});  // away and back, with nothing to drag
    es->InjectPointerMove({60, 50});
    es->InjectPointerUp({60, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));

    // Both routes must stay silent while this is off: a tap through the event system and a direct
    // call of Click.
    a->interactable = false;
    Tap({50, 50});
    a->Click();
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
    a->interactable = true;
    a->Click();
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "A"}));
}

// A drag belongs to the object that took the press, even when the pointer moves over something
// drawn on top. The second half covers a button without drag handlers inside a surface that has
// one: the press goes to the button and the drag to the surface.
TEST_F(EventSystemTest, DragsGoToThePressedTarget) {
    Image* padImage = Box("Pad", {0, 0, 720, 1280});
    // A fully transparent image still takes presses, so the pad works without being seen.
    padImage->SetAlpha(0);
    auto* pad = padImage->gameObject().AddComponent<Probe>(&log);
    ButtonBox("Over", {300, 300, 100, 100});  // drawn over the pad
    es->InjectPointerDown({100, 100});
    // Five pixels from the press, so nothing is logged. The next move is 100 pixels away and
    // yields both BeginDrag and the first Drag.
    es->InjectPointerMove({105, 100});  // under the drag threshold
    es->InjectPointerMove({200, 100});
    es->InjectPointerMove({350, 350});  // now over the button
    es->InjectPointerUp({350, 350});
    // The release sends Up before EndDrag and no Click. Over gets nothing, although the pointer
    // ends on it.
    EXPECT_EQ(log, (std::vector<std::string>{"Pad:Down", "Pad:BeginDrag", "Pad:Drag", "Pad:Drag", "Pad:Up",
                                             "Pad:EndDrag"}));
    // Measured from the previous move: 350 - 200 = 150 and 350 - 100 = 250.
    EXPECT_EQ(pad->lastDelta, (Vec2{150, 250}));
    EXPECT_TRUE(clicks.empty());

    // Dragging away from a button on a draggable surface ends the button's press without a click.
    log.clear();
    padImage->transform().SetAsLastSibling();
    // The disabled Probe must add nothing to the log, which leaves DragSurface as the one handler
    // on this object.
    padImage->gameObject().GetComponent<Probe>()->SetEnabled(false);
    padImage->gameObject().AddComponent<DragSurface>(&log);
    // The surface itself can no longer be hit, so the drag can reach it only by climbing from the
    // child.
    padImage->raycastTarget = false;
    Button* child = ButtonBox("Child", {0, 0, 100, 100}, &padImage->gameObject());
    es->InjectPointerDown({50, 50});
    EXPECT_TRUE(child->isPressed());
    // Forty pixels is past the drag threshold yet still inside the child, so the press ends
    // because a drag began and not because the pointer left.
    es->InjectPointerMove({50, 90});
    EXPECT_FALSE(child->isPressed());
    es->InjectPointerUp({50, 50});
    EXPECT_TRUE(clicks.empty());
    // There is no Down entry because the child button handled the press itself, and the climb
    // stops at the first handler found.
    EXPECT_EQ(log, (std::vector<std::string>{"Pad:Drag"}));
}

TEST_F(EventSystemTest, InputFollowsThePointer) {
    es->InjectPointerDown({10, 20});
    EXPECT_EQ(Input::mousePosition(), (Vec2{10, 20}));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 1);
    // The held state is readable at once, but the "went down" state belongs to a frame, so it is
    // read after a step.
    w.Step(1 / 60.f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    es->InjectPointerMove({30, 40});
    // The release carries its own position, y 45 instead of the 40 of the last move, and that
    // becomes the pointer position.
    es->InjectPointerUp({30, 45});
    EXPECT_EQ(Input::mousePosition(), (Vec2{30, 45}));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    // Window pixels count down from the top while the event system counts up from the bottom, so
    // window y 0 on a 1280 high screen becomes 1280.
    EXPECT_EQ(EventSystem::FromWindowPixels(10, 0), (Vec2{10, 1280}));
}

// Listeners run in the order they were added: the one from ButtonBox, the throwing one, then the
// last. The exception must not leave the tap or stop the third listener; its text shows up in the
// log instead.
TEST_F(EventSystemTest, AFailingHandlerIsLoggedAndTheOthersRun) {
    Button* b = ButtonBox("Btn", {0, 0, 100, 100});
    b->onClick.AddListener([] { throw std::runtime_error("boom"); });
    b->onClick.AddListener([this] { clicks.push_back("after"); });
    // Has to exist before the tap, or the message would be logged with nothing capturing it.
    LogCapture logs;
    Tap({50, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Btn", "after"}));
    EXPECT_TRUE(logs.Contains("boom"));
}

TEST_F(EventSystemTest, TargetsAreFoundByNameWithTheirScreenCentre) {
    // A scale of 1080 / 720 = 1.5 makes canvas units and screen pixels differ, so a mix-up of the
    // two would show.
    Device::Profile().screenWidth = 1080;
    Device::Profile().screenHeight = 1920;
    Button* next = ButtonBox("BtnNext", {300, 600, 120, 80});
    auto t = FindUITarget(w, "BtnNext");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->object, &next->gameObject());
    // The box's centre is 300 + 60 = 360 across and 600 + 40 = 640 up in canvas units, giving 540
    // and 960 in pixels.
    EXPECT_NEAR(t->screenCenter.x, 360 * 1.5f, 1e-3f);
    EXPECT_NEAR(t->screenCenter.y, 640 * 1.5f, 1e-3f);
    EXPECT_TRUE(t->visible && t->interactable && t->hitTarget);
    // The reported centre goes straight back in as a press, so both sides must use the same pixel
    // space.
    es->InjectPointerDown(t->screenCenter);
    es->InjectPointerUp(t->screenCenter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"BtnNext"}));

    Box("Blocker", {0, 0, 720, 1280});
    // A covered button is still found; only its hit flag changes. An inactive one, checked last,
    // gives an empty result instead.
    EXPECT_FALSE(FindUITarget(w, "BtnNext")->hitTarget);
    next->interactable = false;
    EXPECT_FALSE(FindUITarget(w, "BtnNext")->interactable);
    next->gameObject().SetActive(false);
    EXPECT_FALSE(FindUITarget(w, "BtnNext"));
}

// Buttons and raycasts keep what they looked up until the tree changes: every kind of change
// must reach them, after a first press has filled them.
TEST_F(EventSystemTest, TreeChangesReachLookupsMadeBefore) {
    struct Case {
        const char* what;
        std::function<void(Button& button, SceneObject& cover)> change;
        // Kept apart because a covered button gets no clicks yet still counts as interactable.
        bool clicks, interactable;
    };
    const Case cases[] = {
        {"moved under a silent group",
         [&](Button& b, SceneObject&) {
             // Sits directly under the canvas, outside the panel, so it needs its own removal at
             // the end of the case.
             RectTransform* holder = CreateUIObject(w, "Holder", &canvas->gameObject());
             holder->gameObject().AddComponent<CanvasGroup>()->interactable = false;
             b.transform().SetParent(&holder->transform());
         },
         false, false},
        {"a silent group added above",
         [&](Button& b, SceneObject&) {
             b.transform().parent()->gameObject().AddComponent<CanvasGroup>()->interactable = false;
         },
         false, false},
        {"cover raised over it", [&](Button&, SceneObject& cover) { cover.transform().SetAsLastSibling(); }, false,
         true},
        {"cover created over it", [&](Button&, SceneObject&) { Box("NewCover", {0, 0, 100, 100}); }, false, true},
        {"cover destroyed",
         [&](Button& b, SceneObject& cover) {
             // Puts the cover on top first, so the button can be clicked again only if the
             // destroyed cover really leaves the raycast.
             cover.transform().SetAsLastSibling();
             b.transform().SetAsFirstSibling();
             w.Destroy(&cover);
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* panel = CreateUIObject(w, "Panel", &canvas->gameObject());
        // Created before the button, so it starts out beneath it.
        SceneObject& cover = Box("Cover", {0, 0, 100, 100}, &panel->gameObject())->gameObject();
        Button* button = ButtonBox("Button", {0, 0, 100, 100}, &panel->gameObject());
        w.Step(1 / 60.f);
        clicks.clear();
        Tap({50, 50});
        // This first tap also fills the lookups that the change has to invalidate; without it the
        // case would prove nothing.
        ASSERT_EQ(clicks.size(), 1u) << "the button lies over the cover at first";
        c.change(*button, cover);
        // Lets the deferred destroy take effect before the second tap.
        w.Step(1 / 60.f);
        clicks.clear();
        Tap({50, 50});
        EXPECT_EQ(!clicks.empty(), c.clicks);
        EXPECT_EQ(button->IsInteractable(), c.interactable);
        w.DestroyImmediate(&panel->gameObject());
        // Holder and NewCover are not children of the panel. Left in place, they would cover or
        // silence the next case's button, so they are removed until no object of that name is
        // found.
        for (SceneObject* o = w.Find("Holder"); o; o = w.Find("Holder")) w.DestroyImmediate(o);
        for (SceneObject* o = w.Find("NewCover"); o; o = w.Find("NewCover")) w.DestroyImmediate(o);
    }
}
