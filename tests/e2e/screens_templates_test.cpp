// The screen and popup templates as the game builds them: every field a screen refers to is
// wired to an object of that name, and the buttons shown together do not overlap.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/ui/UiContent.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/settings/memory_settings_store.h"
#include "engine/settings/prefs.h"
#include "engine/ui/ui.h"
#include "game/core/Game.h"
#include "game/player/SkinManager.h"
#include "game/ui/CoinFly.h"
#include "game/ui/CoinUI.h"
#include "game/ui/FailScreen.h"
#include "game/ui/GameScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/SettingScreen.h"
#include "game/ui/ShopScreen.h"
#include "game/ui/SkinReward.h"
#include "game/ui/SkipButton.h"
#include "game/ui/SuccScreen.h"
#include "game/ui/UIManager.h"

using namespace rf;

namespace {

// Builds the registered screen and popup templates in a bare world, without running a game, and
// inspects the resulting objects. SetUp prepares in-memory settings, the templates and a canvas
// with a popup node; Build then instantiates a template under that node, runs one frame and fails
// the test on logged errors. The tests check on the result that fields point at the objects they
// should, that required objects are present and that shown buttons do not collide. The last test
// instead lets InstallScreens assemble the permanent screens around a real UIManager.
class ScreenTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        // The memory store goes in first, so settings read during the set-up below come from it
        // and not from a stored profile.
        Prefs::Use(std::make_unique<MemorySettingsStore>());
        Game::Reset();
        Game::SkinManager().Init();
        Device::Reset();
        content::RegisterAll();  // the car templates the shop's stand shows
        content::RegisterUiTemplates();
        canvas = CreateCanvas(world, "Canvas");
        popup = CreateUIObject(world, "Popup", &canvas->gameObject());
        // Anchors at opposite corners with no size difference make the popup node fill the canvas,
        // so templates are laid out against the full screen.
        popup->SetAnchors({0, 0}, {1, 1});
        popup->SetSizeDelta({0, 0});
    }
    void TearDown() override {
        Game::Reset();
        // The store is dropped after the game state has been reset, the reverse of SetUp.
        Prefs::Use(nullptr);
    }

    SceneObject* Build(const std::string& name) {
        // The capture covers both the building and the first frame, so an error logged in either
        // fails the test under the template's name.
        LogCapture log;
        SceneObject* o = Templates::Instantiate(name, &popup->gameObject());
        world.Step(1 / 60.f);
        for (const LogLine& line : log.Lines())
            EXPECT_LT(line.level, LogLevel::Error) << name << ": " << line.text;
        return o;
    }

    // Objects named `name` below `root`, active or not.
    static int Named(SceneObject* root, const std::string& name) {
        // Counts the whole tree, root included, so comparing with 1 catches a duplicate as well as
        // a missing object.
        int n = root->name == name ? 1 : 0;
        for (auto& child : root->Children()) n += Named(child.get(), name);
        return n;
    }

    // Every pair of shown buttons under `root` whose rectangles overlap.
    static std::vector<std::string> OverlappingButtons(SceneObject* root) {
        std::vector<Button*> buttons;
        for (Button* b : root->GetComponentsInChildren<Button>())
            if (b->gameObject().activeInHierarchy()) buttons.push_back(b);
        std::vector<std::string> out;
        // Starting the inner loop at i + 1 takes each pair once and never compares a button with
        // itself.
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                Rect a = GetRect(buttons[i]->gameObject())->GetWorldRect();
                Rect b = GetRect(buttons[j]->gameObject())->GetWorldRect();
                // The comparisons are strict, so buttons that merely touch do not overlap: one
                // ending at x = 100 and another starting there give 100 < 100, which is false.
                bool overlap = a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
                if (overlap)
                    out.push_back(buttons[i]->gameObject().name + " and " + buttons[j]->gameObject().name);
            }
        return out;
    }
    // A shown object lies wholly on the 720 x 1280 canvas.
    static bool OnCanvas(SceneObject* o) {
        Rect r = GetRect(o)->GetWorldRect();
        // Half a unit of slack on each side keeps rounding in the layout from failing a button
        // that sits flush with the edge.
        return r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= 720.5f && r.yMax() <= 1280.5f;
    }

    // Holds the objects; canvas and popup below are plain pointers into it. GoogleTest makes a new
    // fixture for each test, so no objects carry over.
    World world;
    Canvas* canvas = nullptr;
    RectTransform* popup = nullptr;
};

// The object a field refers to carries the field's name.
template <class T>
void ExpectNamed(const Ref<T>& field, const std::string& name) {
    // Stops before the reference is followed. It leaves this helper only, so the calling test goes
    // on to its next field.
    ASSERT_TRUE(field) << name << " is not wired";
    SceneObject* o;
    // A field may refer to an object itself or to a component on it; for a component, the name is
    // that of the object carrying it.
    if constexpr (std::is_same_v<T, SceneObject>)
        o = field.Get();
    else
        o = &field->gameObject();
    EXPECT_EQ(o->name, name);
}

}  // namespace

TEST_F(ScreenTemplates, EveryTemplateBuildsOnTheCanvas) {
    for (const char* name :
         {content::kMainScreenTemplate, content::kGameScreenTemplate, content::kGuideScreenTemplate,
          content::kCoinUiTemplate, content::kSuccScreenTemplate, content::kFailScreenTemplate,
          content::kReviveScreenTemplate, content::kPausedScreenTemplate, content::kSkinRewardTemplate,
          content::kSettingScreenTemplate, content::kScoreTipTemplate, content::kShopScreenTemplate}) {
        SCOPED_TRACE(name);
        SceneObject* o = Build(name);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->name, name);
        // This covers the layout a template starts with; buttons hidden at first are left out.
        EXPECT_TRUE(OverlappingButtons(o).empty()) << ::testing::PrintToString(OverlappingButtons(o));
        for (Button* b : o->GetComponentsInChildren<Button>())
            EXPECT_TRUE(OnCanvas(&b->gameObject())) << b->gameObject().name << " lies off the canvas";
        // Removing the object and running a frame clears the popup node before the next template
        // is built.
        world.Destroy(o);
        world.Step(1 / 60.f);
    }
}

TEST_F(ScreenTemplates, PermanentScreensAreWiredByName) {
    GameScreen* game = Build(content::kGameScreenTemplate)->GetComponent<GameScreen>();
    ASSERT_NE(game, nullptr);
    ExpectNamed(game->LevelText, "LevelText");
    ExpectNamed(game->BtnStart, "BtnStart");
    ExpectNamed(game->BtnResset, "BtnResset");
    // SkipButton_ is checked first because the next two lines reach through it.
    ASSERT_TRUE(game->SkipButton_);
    ExpectNamed(game->SkipButton_->Button_, "BtnSkip");
    EXPECT_TRUE(game->SkipButton_->EnableSkip);
    SceneObject* g = &game->gameObject();
    for (const char* name : {"BtnSetting", "BtnSkin", "CoinUI"}) EXPECT_EQ(Named(g, name), 1) << name;
    CoinUI* coins = g->FindDescendant("CoinUI")->GetComponent<CoinUI>();
    ExpectNamed(coins->Icon, "Icon");
    ExpectNamed(coins->CoinNum, "CoinNum");
    ExpectNamed(coins->Bg, "Bg");

    MainScreen* home = Build(content::kMainScreenTemplate)->GetComponent<MainScreen>();
    ASSERT_NE(home, nullptr);
    // Here it matters only that the references are set; the names of their objects are not
    // checked.
    EXPECT_TRUE(home->SettingAnimator);
    EXPECT_TRUE(home->SettingAnimEvent);
    ExpectNamed(home->Guide, "Guide");
}

TEST_F(ScreenTemplates, PopupsAreWiredByName) {
    auto* succ = Build(content::kSuccScreenTemplate)->GetComponent<SuccScreen>();
    ASSERT_NE(succ, nullptr);
    ExpectNamed(succ->BtnNext, "BtnNext");
    ExpectNamed(succ->BtnVideo, "BtnVideo");
    ExpectNamed(succ->TouchMask, "TouchMask");
    ExpectNamed(succ->Reward_, "Reward_");
    ExpectNamed(succ->RewardProgress, "RewardProgress");
    ExpectNamed(succ->CoinText, "CoinText");
    ExpectNamed(succ->SuccText, "SuccText");
    ExpectNamed(succ->Emoji, "Emoji");
    EXPECT_FALSE(succ->SuccTexts.empty());
    EXPECT_FALSE(succ->EmojiSprites.empty());
    ASSERT_TRUE(succ->FlyCoins);
    // The coin burst is expected to have ten children directly under the animator's object.
    EXPECT_EQ(succ->FlyCoins->FlyCoinsAnim->gameObject().Children().size(), 10u);
    EXPECT_EQ(&succ->FlyCoins->FlyCoinsAnim->gameObject(), &succ->FlyCoins->gameObject())
        << "the burst's end event reaches the flight on the animator's object";

    auto* fail = Build(content::kFailScreenTemplate)->GetComponent<FailScreen>();
    ASSERT_NE(fail, nullptr);
    ExpectNamed(fail->BtnRestart, "BtnRestart");
    ExpectNamed(fail->BtnRevive, "BtnRevive");
    ExpectNamed(fail->BtnNoThanks, "BtnNoThanks");
    ExpectNamed(fail->NodeCountdown, "NodeCountdown");
    ExpectNamed(fail->CountdownText, "CountdownText");
    ExpectNamed(fail->NetworkFail, "NetworkFail");
    ASSERT_TRUE(fail->Progress);
    EXPECT_EQ(fail->ResultScoreUi.size(), 1u);
    // Build has checked nothing about overlaps, and the revive layout shows its own set of
    // buttons, so it is switched on and tested separately.
    fail->Show(true);
    EXPECT_TRUE(OverlappingButtons(&fail->gameObject()).empty()) << "revive layout";

    auto* reward = Build(content::kSkinRewardTemplate)->GetComponent<SkinReward>();
    ASSERT_NE(reward, nullptr);
    ExpectNamed(reward->BtnCancel, "BtnCancel");
    EXPECT_EQ(Named(&reward->gameObject(), "BtnUse"), 1);
    EXPECT_GE(reward->IconSprites.size(), 4u);

    auto* settings = Build(content::kSettingScreenTemplate)->GetComponent<SettingScreen>();
    ASSERT_NE(settings, nullptr);
    // These two image fields sit on the buttons themselves, so the expected names are the buttons'
    // and not the fields'.
    ExpectNamed(settings->SoundImage, "BtnSound");
    ExpectNamed(settings->VibratorImage, "BtnVibrator");
    EXPECT_EQ(Named(&settings->gameObject(), "BtnClose"), 1);

    auto* shop = Build(content::kShopScreenTemplate)->GetComponent<ShopScreen>();
    ASSERT_NE(shop, nullptr);
    ExpectNamed(shop->BtnLastPage, "BtnLastPage");
    ExpectNamed(shop->BtnNextPage, "BtnNextPage");
    ExpectNamed(shop->TouchMask, "TouchMask");
    // The page count must hold before Tiles is asked for pages 0 and 1.
    ASSERT_EQ(shop->Pages.size(), 2u);
    EXPECT_EQ(shop->Tiles(0).size(), 9u);
    EXPECT_EQ(shop->Tiles(1).size(), 9u);
    // The first price of each page matches the number in its buy button's name, BtnBuy100 and
    // BtnBuy1000.
    EXPECT_EQ(shop->Page1Costs.front(), 100);
    EXPECT_EQ(shop->Page2Costs.front(), 1000);
    for (const char* name : {"BtnBuy100", "BtnBuy1000", "BtnClose"})
        EXPECT_EQ(Named(&shop->gameObject(), name), 1) << name;
}

// With the train-look bar hidden (a look was just taken, or the last look is reached) the success
// popup closes up: the coin reward and the video button keep their usual spacing, with no band left
// empty where the bar was.
TEST_F(ScreenTemplates, SuccessPopupWithoutItsBarLeavesNoEmptyBand) {
    auto* succ = Build(content::kSuccScreenTemplate)->GetComponent<SuccScreen>();
    ASSERT_NE(succ, nullptr);
    SceneObject* coins = succ->gameObject().FindDescendant("CoinReward");
    ASSERT_NE(coins, nullptr);
    // Measures afresh at every call, so the same lambda serves before and after the bar is hidden.
    // A coin edge at 700 and a button edge at 520 give 180; a negative result would mean overlap.
    auto gap = [&] {
        Vec3 coin[4], video[4];
        GetRect(coins)->GetWorldCorners(coin);
        GetRect(succ->BtnVideo.Get())->GetWorldCorners(video);
        return coin[0].y - video[1].y;  // from the coins' lower edge down to the button's upper edge
    };
    const float withBar = gap();
    const float barHeight = GetRect(succ->Reward_.Get())->sizeDelta().y;
    // The bar lies between the two, so the gap must exceed its height; this confirms the starting
    // layout before anything is hidden.
    EXPECT_GT(withBar, barHeight);
    // The second call must change nothing: closing up twice would pull the button too far and
    // could make the gap negative.
    succ->HideReward();
    succ->HideReward();  // once only
    EXPECT_FALSE(succ->Reward_->activeSelf());
    const float without = gap();
    EXPECT_GT(without, 0) << "nothing overlaps";
    // The bar's own height is not enough, as the spacing around it must go too. With a gap of 180
    // and a bar of 100, the result has to lie between 0 and 80.
    EXPECT_LT(without, withBar - barHeight);
}

TEST_F(ScreenTemplates, InstallingPutsThePermanentScreensBetweenTheTouchSurfaceAndThePopups) {
    SceneObject* pad = &CreateUIObject(world, "TouchPad", &canvas->gameObject())->gameObject();
    // SetUp has already put the popup node on the canvas, so the touch pad must be moved ahead of
    // it to lie at the bottom.
    pad->transform().SetAsFirstSibling();
    pad->AddComponent<Image>();
    SceneObject* managerObject = world.CreateObject("UIManager");
    // The manager stays inactive while its fields are filled and the screens installed, so it does
    // not become active half wired.
    managerObject->SetActive(false);
    auto* ui = managerObject->AddComponent<UIManager>();
    ui->Popup = &popup->gameObject();
    ui->TouchPad_ = pad->GetComponent<Image>();
    content::InstallScreens(*ui);
    managerObject->SetActive(true);

    std::vector<std::string> order;
    for (auto& child : canvas->gameObject().Children()) order.push_back(child->name);
    // Sibling order is stacking order, later ones on top: the pad must lie beneath the screens,
    // and popups must cover them.
    EXPECT_EQ(order,
              (std::vector<std::string>{"TouchPad", "MainScreen", "GameScreen", "GuideScreen", "Popup",
                                        "NoticeBar"}));
    EXPECT_TRUE(ui->CoinUi);
    EXPECT_TRUE(ui->GameScreen_);
    EXPECT_TRUE(ui->MainScreen_);
    EXPECT_TRUE(ui->GuideScreen_);
    EXPECT_EQ(ui->ShopScreenTemplate.name, content::kShopScreenTemplate);
    // Opening a popup through the manager shows that the installed templates can be used, not just
    // that they are named.
    ui->ShowSuccScreen();
    EXPECT_EQ(ui->OpenPopupNames(), std::vector<std::string>{"SuccScreen"});
}
