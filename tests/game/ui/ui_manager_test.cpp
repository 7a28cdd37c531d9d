/*
 * Tests the manager that switches between the main, game and result screens and opens popups, with
 * stub screens that at most record what they are told. The fixture builds a canvas with the fixed
 * screens and two popup containers, registers popup templates by name and wires up a manager
 * before it wakes. The tests call the manager and read visibility, child counts and recorded
 * values, stepping the world wherever a destroyed object has to be gone. The last two tests build
 * small worlds of their own, for bars lowered on notch devices and for an object that turns with
 * the camera.
 */
#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "game/daily/CalendarDay.h"
#include "game/ui/AlignToView.h"
#include "game/ui/ScreenLinks.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIRectLayout.h"
#include "game/ui/UISingletonScreen.h"

using namespace rf;

namespace {
struct StubMainScreen : UIScreen, IMainScreenLink {
    // Starts as true, so finding it false at the end of the state test proves that the manager
    // changed it.
    bool NeedClickToStart = true;
    void SetNeedClickToStart(bool v) override { NeedClickToStart = v; }
};
// The starting score of -1 is not a value the test sends, so a missing call shows up. SetLevel
// clears the daily date, which means that the date survives only if SetDaily comes last.
struct StubGameScreen : UIScreen, IGameScreenLink {
    int level = 0, score = -1, dailyDayOfMonth = 0;
    void SetLevel(int l) override { level = l, dailyDayOfMonth = 0; }
    void SetDaily(int dayOfMonth) override { dailyDayOfMonth = dayOfMonth; }
    void SetScore(int s) override { score = s; }
    void SetProgresss(float, bool) override {}
};
struct StubTouchPad : Component {};
// Passing the stub to its own base gives each popup type a separate Instance, so an open success
// popup does not count as an open fail popup.
struct StubSucc : UISingletonScreen<StubSucc> {
    static constexpr const char* ScreenName = "SuccScreen";
};
struct StubFail : UISingletonScreen<StubFail> {
    static constexpr const char* ScreenName = "FailScreen";
};

// Registers a factory that creates an object under the container it is given and puts one Screen
// component on it. The container must not be null, because the world is taken from it.
template <class Screen>
void RegisterPopup(const std::string& templateName, const std::string& objectName) {
    // The name is captured by value, since the factory runs long after this function has returned.
    Templates::Register(templateName, [objectName](SceneObject* parent) {
        RectTransform* rt = CreateUIObject(parent->world(), objectName, parent);
        rt->gameObject().AddComponent<Screen>();
        return &rt->gameObject();
    });
}

// Holds one world per test, with the manager and the objects it controls.
class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The device profile is global, so it is reset before and after each test to keep one
        // test's screen size out of the next.
        Device::Reset();
        RegisterPopup<StubSucc>("Test/SuccScreen", "SuccScreen");
        RegisterPopup<StubFail>("Test/FailScreen", "FailScreen");
        RegisterPopup<UIScreen>("Test/SettingScreen", "SettingScreen");
        RegisterPopup<UIScreen>("Test/SkinReward", "SkinReward");

        canvas = CreateCanvas(w, "Canvas");
        SceneObject* root = &canvas->gameObject();
        main = CreateUIObject(w, "MainScreen", root)->gameObject().AddComponent<StubMainScreen>();
        game = CreateUIObject(w, "GameScreen", root)->gameObject().AddComponent<StubGameScreen>();
        pad = CreateUIObject(w, "TouchPad", root)->gameObject().AddComponent<StubTouchPad>();
        // The two containers differ in lifetime: a state switch empties Popup but leaves what is
        // under Top.
        popup = &CreateUIObject(w, "Popup", root)->gameObject();
        top = &CreateUIObject(w, "Top", root)->gameObject();

        SceneObject* managerObject = w.CreateObject("UIManager");
        managerObject->SetActive(false);  // wired before it wakes, as a scene does
        ui = managerObject->AddComponent<UIManager>();
        ui->Top = top;
        ui->Popup = popup;
        ui->MainScreen_ = main;
        ui->GameScreen_ = game;
        ui->TouchPad_ = pad;
        // The paused screen gets no template name here; the missing-template test depends on that.
        ui->SuccScreenTemplate.name = "Test/SuccScreen";
        ui->FailureScreenTemplate.name = "Test/FailScreen";
        ui->SettingScreenTemplate.name = "Test/SettingScreen";
        ui->SkinRewardTemplate.name = "Test/SkinReward";
        managerObject->SetActive(true);
    }
    void TearDown() override { Device::Reset(); }

    bool Shown(Component* c) const { return c->gameObject().activeSelf(); }
    int Count(SceneObject* container) const { return static_cast<int>(container->Children().size()); }

    // The raw pointers below refer to objects created in this world and do not own them.
    World w;
    Canvas* canvas = nullptr;
    StubMainScreen* main = nullptr;
    StubGameScreen* game = nullptr;
    StubTouchPad* pad = nullptr;
    SceneObject* popup = nullptr;
    SceneObject* top = nullptr;
    UIManager* ui = nullptr;
};
}  // namespace

TEST_F(UIManagerTest, StateSwitchesShowTheirScreensAndClearPopups) {
    EXPECT_EQ(UIManager::Instance.Get(), ui);
    struct Case {
        const char* name;
        std::function<void()> show;
        bool before[3];  // main, game, pad visibility before the switch
        bool after[3];
    };
    // Starting visibilities are mostly the reverse of the expected ones, so a switch that does
    // nothing fails. The result screen appears twice because it must leave the game screen as it
    // found it, shown or hidden.
    const Case cases[] = {
        {"game", [this] { ui->ShowGameUI(); }, {true, false, false}, {false, true, true}},
        {"result keeps the game screen shown",
         [this] { ui->ShowResultUI(); },
         {true, true, true},
         {false, true, false}},
        {"result keeps the game screen hidden",
         [this] { ui->ShowResultUI(); },
         {true, false, true},
         {false, false, false}},
        {"hall", [this] { ui->ShowHallUI(); }, {false, true, false}, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main->gameObject().SetActive(c.before[0]);
        game->gameObject().SetActive(c.before[1]);
        pad->gameObject().SetActive(c.before[2]);
        ui->ShowSuccScreen();
        CreateUIObject(w, "CoinUI(copy)", popup);  // anything under the container goes too
        ui->ShowSettingScreen();
        c.show();
        EXPECT_EQ(Shown(main), c.after[0]);
        EXPECT_EQ(Shown(game), c.after[1]);
        EXPECT_EQ(Shown(pad), c.after[2]);
        // Checked before the step: closed popups leave the list of names at once, though their
        // objects go later.
        for (auto& name : ui->OpenPopupNames()) EXPECT_EQ(name, "SettingScreen");
        // Destroyed objects disappear in a step, so the container is counted after it.
        w.Step(1 / 60.f);
        EXPECT_EQ(Count(popup), 0);
        EXPECT_FALSE(StubSucc::Instance);
    }
    // One settings screen was opened in each of the four cases, and none was removed.
    EXPECT_EQ(Count(top), 4) << "the settings screens live under Top and outlast switches";
    EXPECT_FALSE(main->NeedClickToStart);
}

// The success and fail screens refuse a second copy, while the settings and reward popups stack up
// with each call.
TEST_F(UIManagerTest, SingleCopyPopupsOpenOnce) {
    ui->ShowSuccScreen();
    ui->ShowSuccScreen();
    EXPECT_EQ(Count(popup), 1);
    EXPECT_TRUE(StubSucc::Instance);
    ui->ShowSettingScreen();
    ui->ShowSettingScreen();
    EXPECT_EQ(Count(top), 2);
    SceneObject* reward = ui->ShowSkinReward();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->parent(), popup);
    ui->ShowSkinReward();
    // One success screen plus two reward popups.
    EXPECT_EQ(Count(popup), 3);

    ui->ShowFailUI();
    ui->ShowFailUI();
    EXPECT_FALSE(Shown(game));
    // Asking twice for the fail screen adds a single object to the three already there.
    EXPECT_EQ(Count(popup), 4);
    // The names come in the order of opening, across both containers.
    EXPECT_EQ(ui->OpenPopupNames(), (std::vector<std::string>{"SuccScreen", "SettingScreen", "SettingScreen",
                                                              "SkinReward", "SkinReward", "FailScreen"}));

    // Once the screen has closed itself, the next request opens a new one.
    w.Destroy(&StubSucc::Instance->gameObject());
    // The instance is given up once the destroyed screen is really gone; the next request then
    // opens a new one, listed last.
    w.Step(1 / 60.f);
    EXPECT_FALSE(StubSucc::Instance);
    ui->ShowSuccScreen();
    EXPECT_TRUE(StubSucc::Instance);
    EXPECT_EQ(ui->OpenPopupNames().back(), "SuccScreen");
}

TEST_F(UIManagerTest, MissingTemplatesAndContainersAreReported) {
    // Has to exist before the calls whose messages it is to catch.
    LogCapture logs;
    ui->ShowPausedScreen();  // no template set
    // With the container gone, the request must end in a log message and leave the list of popups
    // empty.
    ui->Popup = nullptr;
    ui->ShowSuccScreen();
    EXPECT_TRUE(logs.Contains("no container for the success screen"));
    EXPECT_TRUE(ui->OpenPopupNames().empty());
}

TEST_F(UIManagerTest, TheGameScreenGetsLevelAndScore) {
    ui->ResetGameScreen(7, 0.5f, 0);
    EXPECT_EQ(game->level, 7);
    // The optional last argument makes it a daily game. The day number of 2 January 2027 is turned
    // back into day 2 of the month, which replaces level 7.
    ui->ResetGameScreen(7, 0.5f, 0, daily::DayNumber({2027, 1, 2}));
    EXPECT_EQ(game->dailyDayOfMonth, 2) << "a daily shows its date, not the level";
    ui->SetScore(12);
    EXPECT_EQ(game->score, 12);
    ui->ShowGameUI();
    EXPECT_EQ(ui->ActiveScreenNames(), (std::vector<std::string>{"GameScreen", "TouchPad"}));
    auto snapshot = SnapshotUIState();
    // The snapshot is taken without naming a manager, and must still agree with the one under
    // test.
    EXPECT_EQ(snapshot.active, ui->ActiveScreenNames());
}

// The shared reference is checked before and after the step, because the newcomer must neither
// take it over when added nor clear it when it is destroyed.
TEST_F(UIManagerTest, ASecondManagerRemovesItself) {
    Ref<SceneObject> second(w.CreateObject("UIManager2"));
    second->AddComponent<UIManager>();
    EXPECT_EQ(UIManager::Instance.Get(), ui);
    w.Step(1 / 60.f);
    EXPECT_FALSE(second);
    EXPECT_EQ(UIManager::Instance.Get(), ui);
}

TEST(UIRectLayout, LowersRightAnchoredBarsOnNotchDevicesOnce) {
    struct Case {
        const char* name;
        int screenW, screenH;
        Vec2 anchorMax;
        // How far the top edge moves down, taken as the old offsetMax.y minus the new one, so
        // lowering is positive.
        float expectedTopDrop;
    };
    // Both conditions are needed for the drop of 44: a notch screen and a right anchor at 1. Each
    // of the other two cases lacks one of them.
    const Case cases[] = {
        {"notch, right edge", 1125, 2436, {1, 1}, 44},
        {"notch, left edge only", 1125, 2436, {0, 1}, 0},
        {"plain phone", 1080, 1920, {1, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Device::Reset();
        Device::Profile().screenWidth = c.screenW;
        Device::Profile().screenHeight = c.screenH;
        World w;
        Canvas* canvas = CreateCanvas(w, "Canvas");
        RectTransform* bar = CreateUIObject(w, "TopBar", &canvas->gameObject());
        bar->SetAnchors({0, 1}, c.anchorMax);
        bar->SetSizeDelta({0, 100});
        float before = bar->offsetMax().y;
        // The component is added while the bar is off, so its first activation finds the anchors
        // in place. The second off and on must not lower the bar again, or the drop would be 88.
        bar->gameObject().SetActive(false);
        bar->gameObject().AddComponent<UIRectLayout>();
        bar->gameObject().SetActive(true);
        bar->gameObject().SetActive(false);
        bar->gameObject().SetActive(true);
        EXPECT_FLOAT_EQ(before - bar->offsetMax().y, c.expectedTopDrop);
    }
    Device::Reset();
}

TEST(AlignToView, FollowsTheMainCameraFoundOnce) {
    World w;
    SceneObject* cam = w.CreateObject("Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    // A turned camera is needed, as an unturned label would match an unturned camera without any
    // work.
    cam->transform().SetEulerAngles({30, 45, 0});
    SceneObject* label = w.CreateObject("Label");
    label->AddComponent<AlignToView>();
    w.Step(1 / 60.f);
    EXPECT_LT(Quat::Angle(label->transform().rotation(), cam->transform().rotation()), 0.01f);

    // The camera found first stays the one followed.
    SceneObject* other = w.CreateObject("Other");
    other->AddComponent<Camera>();
    other->tag = "MainCamera";
    // The tag has moved to the other camera, so a fresh search would find that one, which is not
    // turned. Matching the first camera's new 10 degrees shows that the label kept its first find.
    cam->tag.clear();
    cam->transform().SetEulerAngles({10, 0, 0});
    w.Step(1 / 60.f);
    EXPECT_LT(Quat::Angle(label->transform().rotation(), cam->transform().rotation()), 0.01f);
}
