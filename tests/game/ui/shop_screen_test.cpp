// The shop: pages, tiles, the price ladders and the running-light draw.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/scene3d/camera.h"
#include "game/ui/CarSkinItemUI.h"
#include "game/ui/ShopPrices.h"
#include "game/ui/ShopScreen.h"
#include "tests/game/ui/screens_fixture.h"

using namespace rf;
using rf::test::ScreensTest;

namespace {

// Builds a shop by hand on top of the screens fixture. SetUp only registers the builders; the
// screen itself comes into being when Open asks the UI manager for it, so a test that needs
// another catalogue or car in use sets it before Open.
class ShopScreenTest : public ScreensTest {
protected:
    void SetUp() override {
        // Must come first: it creates the world and the UI manager that the lines below and the
        // builders use.
        ScreensTest::SetUp();
        Templates::Register("test/ShopPage", [this](SceneObject* parent) { return BuildPage(parent, "Page2"); });
        Templates::Register("test/Shop", [this](SceneObject* parent) { return BuildShop(parent); });
        ui->ShopScreenTemplate.name = "test/Shop";
        // Eighteen skins fill two pages of nine, with skin 1 alone owned.
        SetCatalogue(18, {1});
    }

    // Skins 1..count, car templates "cars/CarN"; the listed ids are owned.
    void SetCatalogue(int count, const std::vector<int>& owned) {
        auto& skins = Game::SkinManager().SkinList;
        skins.clear();
        for (int id = 1; id <= count; ++id) {
            CarSkinInfo info;
            info.SkinId = id;
            info.Template = "Car" + std::to_string(id);
            info.Icon = "Icon" + std::to_string(id);
            info.IsUnlock = std::find(owned.begin(), owned.end(), id) != owned.end();
            skins.push_back(info);
            // The id is captured by value because the builder runs long after this loop has ended,
            // when a car is put on the stand.
            Templates::Register("cars/Car" + std::to_string(id), [this, id](SceneObject* parent) {
                return world->CreateObject("Car" + std::to_string(id), parent);
            });
        }
    }

    // Makes nine tiles in slot order. Each tile starts inactive and is switched on only after its
    // icon, highlights and animator are in place, so it never wakes half wired.
    SceneObject* BuildPage(SceneObject* parent, const std::string& name) {
        SceneObject* page = Child(name, parent);
        for (int k = 1; k <= 9; ++k) {
            SceneObject* o = Child("Item" + std::to_string(k), page, false);
            auto* tile = o->AddComponent<CarSkinItemUI>();
            tile->Icon = o->AddComponent<Image>();
            tile->UnlockSprite = "locked";
            tile->BgSelect = Child("BgSelect", o);
            tile->BgRandoming = Child("BgRandoming", o);
            SceneObject* fx = Child("Fx", o);
            auto* anim = fx->AddComponent<Animator>();
            anim->AddState("Play", AnimationClip::Create("Play", 0.5f));
            tile->Anim = anim;
            o->SetActive(true);
        }
        return page;
    }

    SceneObject* BuildShop(SceneObject* parent) {
        SceneObject* o = InactiveRoot("ShopScreen", parent);
        // Set by the builder, so the pointer is null until the shop has been opened and refers to
        // the screen built last.
        shop = o->AddComponent<ShopScreen>();
        SceneObject* cameraObject = world->CreateObject("ShowroomCamera", o);
        shop->Camera_ = cameraObject->AddComponent<Camera>();
        shop->Camera_->SetEnabled(false);
        shop->CamX1 = -6;
        shop->CamX2 = 0;
        shop->CamX3 = 6;
        shop->CarRoot = world->CreateObject("CarRoot", o);
        shop->TouchMask = Child("TouchMask", o, false);
        shop->PageRoot = GetRect(Child("PageRoot", o));
        // Page one is built here in place, while page two is only named; the shop makes it from
        // that template, which is why the opened screen has two entries in Pages.
        shop->PageTemplate = BuildPage(&shop->PageRoot->gameObject(), "Page1");
        shop->PageCopyTemplate.name = "test/ShopPage";
        shop->BtnLastPage = Child("BtnLastPage", o);
        shop->BtnNextPage = Child("BtnNextPage", o);
        shop->PointOnColor = Color(1, 0, 0, 1);
        shop->PointOffColor = Color(0, 0, 1, 1);
        for (const char* name : {"BtnBuy100", "BtnBuy1000"}) {
            SceneObject* b = Child(name, o);
            b->AddComponent<Image>();
            auto* buy = b->AddComponent<Button>();
            // Read before the button joins BtnBuys, so it is true for the first button alone. That
            // one buys on page one, the second on page two.
            bool first = shop->BtnBuys.empty();
            // The listener holds a Ref and tests it before the call, so a click does nothing once
            // the screen has gone.
            buy->onClick.AddListener([s = Ref<ShopScreen>(shop), first] {
                if (s) first ? s->OnClick100Buy() : s->OnClick1000Buy();
            });
            shop->BtnBuys.emplace_back(buy);
            shop->BtnBuyCostTexts.emplace_back(AddText("Cost", b));
            shop->PagePoints.emplace_back(AddPicture("PagePoint", o));
        }
        // Uses the built-in ladders, so these screen tests do not depend on the price asset being
        // found.
        ShopPrices prices = ShopPrices::BuiltIn();
        shop->Page1Costs = prices.Page1Costs;
        shop->Page2Costs = prices.Page2Costs;
        // Last on purpose: the screen wakes with its pages, buttons and prices already set.
        o->SetActive(true);
        return o;
    }

    // The extra frame lets the new screen start before a test looks at it. A failed ASSERT here
    // leaves only this helper, not the test that called it.
    void Open() {
        ASSERT_NE(ui->ShowShopScreen(), nullptr);
        Frames(1);
    }
    // Page and slot both count from 0, so with a full catalogue the skin id is page * 9 + slot +
    // 1: page 1, slot 3 is skin 13.
    CarSkinItemUI* Tile(int page, int slot) const { return shop->Tiles(page)[static_cast<size_t>(slot)].Get(); }
    Button* Buy(int page) const { return shop->BtnBuys[static_cast<size_t>(page)].Get(); }
    int CurrentSkin() const { return Game::SkinManager().CurrentSkinId.Value(); }
    // The tile highlighted now, or -1.
    int Highlighted(int page) const {
        for (int i = 0; i < 9; ++i)
            if (Tile(page, i)->BgRandoming->activeSelf()) return i;
        return -1;
    }
    // Steps one frame at a time until the touch blocker goes away, which marks the end of the
    // draw. The limit of 720 frames, 12 seconds, turns a draw that never ends into a failure
    // instead of a hang.
    void RunDraw(int page, std::vector<int>* highlights = nullptr) {
        for (int frame = 0; frame < 60 * 12 && shop->TouchMask->activeSelf(); ++frame) {
            Frames(1);
            int h = Highlighted(page);
            // Records changes only, skipping frames with no light. A tile lit twice in a row would
            // leave one entry, so the length of the list also tells whether a repeat happened.
            if (highlights && h >= 0 && (highlights->empty() || highlights->back() != h)) highlights->push_back(h);
        }
        ASSERT_FALSE(shop->TouchMask->activeSelf()) << "the draw should have ended";
    }

    ShopScreen* shop = nullptr;
};

}  // namespace

TEST(ShopPricesTest, LaddersComeFromTheSettingsAssetAndBadOnesAreNamed) {
    ShopPrices shipped = ShopPrices::Load();
    ASSERT_EQ(shipped.Page1Costs.size(), 9u);
    ASSERT_EQ(shipped.Page2Costs.size(), 9u);
    EXPECT_EQ(shipped.Page1Costs.front(), 100);
    EXPECT_EQ(shipped.Page2Costs.front(), 1000);

    // Each entry pairs a bad ladder text with a piece the error must contain: a short ladder, a
    // missing one, a ninth price that is not a number (index 8) and a negative price.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"Page1Costs":[100,200],"Page2Costs":[1,2,3,4,5,6,7,8,9]})", "Page1Costs: expected 9 prices, found 2"},
        {R"({"Page1Costs":[1,2,3,4,5,6,7,8,9]})", "Page2Costs"},
        {R"({"Page1Costs":[1,2,3,4,5,6,7,8,"x"],"Page2Costs":[1,2,3,4,5,6,7,8,9]})", "Page1Costs[8]"},
        {R"({"Page1Costs":[1,2,3,4,5,6,7,8,-9],"Page2Costs":[1,2,3,4,5,6,7,8,9]})", "negative"},
    };
    for (auto [text, where] : bad) {
        try {
            ShopPrices::FromJson(ParseJson(text, "ShopPrices.json"), "ShopPrices.json");
            // Reached only when FromJson did not throw, so a bad text that is accepted fails the
            // test.
            ADD_FAILURE() << "accepted " << text;
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("ShopPrices.json"), std::string::npos);
        }
    }
    LogCapture log;
    // A missing asset does not throw as bad JSON does: Load returns the built-in prices and names
    // the asset in the log.
    ShopPrices fallback = ShopPrices::Load("ui/NoSuchPrices");
    EXPECT_EQ(fallback.Page1Costs, ShopPrices::BuiltIn().Page1Costs);
    EXPECT_TRUE(log.Contains("ui/NoSuchPrices"));
}

TEST_F(ShopScreenTest, OpensOnTheFirstPageWithTheCarInUse) {
    Open();
    EXPECT_EQ(shop->CurrentPage(), 0);
    ASSERT_EQ(shop->Pages.size(), 2u);
    // Page two lies 700 to the right of page one, so sliding PageRoot to -700 brings it into view.
    EXPECT_EQ(GetRect(shop->Pages[1].Get())->anchoredPosition().x, 700);
    EXPECT_TRUE(Tile(0, 0)->BgSelect->activeSelf());
    EXPECT_FALSE(Tile(0, 1)->BgSelect->activeSelf());
    EXPECT_EQ(Tile(0, 0)->Icon->sprite, "CarSkinIcon/Icon1");
    EXPECT_EQ(Tile(0, 1)->Icon->sprite, "locked");
    EXPECT_EQ(Tile(1, 0)->SkinId(), 10);
    EXPECT_FALSE(shop->BtnLastPage->activeSelf());
    EXPECT_TRUE(shop->BtnNextPage->activeSelf());
    EXPECT_TRUE(Buy(0)->gameObject().activeSelf());
    EXPECT_FALSE(Buy(1)->gameObject().activeSelf());
    EXPECT_EQ(shop->PagePoints[0]->color, shop->PointOnColor);
    EXPECT_EQ(shop->PagePoints[1]->color, shop->PointOffColor);
    ASSERT_EQ(shop->CarRoot->Children().size(), 1u);
    EXPECT_EQ(shop->CarRoot->Children()[0]->name, "Car1");
}

TEST_F(ShopScreenTest, OpensOnPageTwoWhenTheCarInUseIsThere) {
    SetCatalogue(18, {1, 13});
    // Skin 13 is the fourth on page two, slot 3. It is chosen before Open because the shop picks
    // its first page from the car in use.
    Game::SkinManager().CurrentSkinId.SetValue(13);
    Open();
    EXPECT_EQ(shop->CurrentPage(), 1);
    EXPECT_EQ(shop->PageRoot->anchoredPosition().x, -700);
    EXPECT_TRUE(Tile(1, 3)->BgSelect->activeSelf());
    EXPECT_TRUE(shop->BtnLastPage->activeSelf());
    EXPECT_FALSE(shop->BtnNextPage->activeSelf());
    EXPECT_TRUE(Buy(1)->gameObject().activeSelf());
    EXPECT_FALSE(Buy(0)->gameObject().activeSelf());
}

TEST_F(ShopScreenTest, PriceClimbsWithEachPurchaseAndHoldsAtTheNinth) {
    Open();
    const std::vector<int>& ladder = shop->Page1Costs;
    // Pairs of purchase count and ladder step. The step is the count held within 0 to 8, so 9 and
    // 20 stay on the ninth price and -3 falls back to the first.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {7, 7}, {8, 8}, {9, 8}, {20, 8}, {-3, 0}};
    for (auto [purchases, step] : cases) {
        shop->Page1BuyCount.SetValue(purchases);
        Game::User().Coins.SetValue(ladder[static_cast<size_t>(step)]);
        shop->RefreshBuyBtn();
        EXPECT_EQ(shop->CurrentBuyCost(), ladder[static_cast<size_t>(step)]) << purchases;
        EXPECT_EQ(shop->BtnBuyCostTexts[0]->text, std::to_string(ladder[static_cast<size_t>(step)]));
        EXPECT_TRUE(shop->CanAffordBuy()) << "a balance equal to the price is enough";
        EXPECT_NE(Buy(0)->colors.normalColor, Buy(0)->colors.disabledColor);
        Game::User().Coins.SetValue(ladder[static_cast<size_t>(step)] - 1);
        shop->RefreshBuyBtn();
        EXPECT_TRUE(Buy(0)->gameObject().activeSelf());
        EXPECT_FALSE(shop->CanAffordBuy());
        // A button that cannot be afforded stays visible and takes the disabled colour as its
        // normal one; it is not hidden.
        EXPECT_EQ(Buy(0)->colors.normalColor, Buy(0)->colors.disabledColor) << "below the price it looks it";
    }
}

TEST_F(ShopScreenTest, APageWithOneLockedSkinGrantsItWithoutARunningLight) {
    SetCatalogue(18, {1, 2, 3, 4, 5, 6, 7, 9});  // slot 8 (skin 8) is the only locked one
    Game::User().Coins.SetValue(250);
    Open();
    // One earlier purchase puts the price on the second step, 200, so 250 coins leave 50 and the
    // count goes to 2.
    shop->Page1BuyCount.SetValue(1);
    shop->RefreshBuyBtn();
    ASSERT_EQ(shop->CurrentBuyCost(), 200);
    Buy(0)->Click();
    EXPECT_TRUE(shop->TouchMask->activeSelf());
    EXPECT_EQ(Prefs::GetInt("Coins", -1), 50) << "paid at the press";
    EXPECT_EQ(Prefs::GetInt("Page1BuyCount", -1), 2);
    Seconds(0.15f);
    // Payment and grant are separate moments: the coins are already gone and the tile is lit, but
    // the skin stays locked until the draw ends.
    EXPECT_FALSE(Tile(0, 7)->IsUnlocked());
    EXPECT_TRUE(Tile(0, 7)->BgRandoming->activeSelf());
    RunDraw(0);
    EXPECT_TRUE(Tile(0, 7)->IsUnlocked());
    EXPECT_TRUE(Tile(0, 7)->BgRandoming->activeSelf()) << "the single candidate keeps its highlight";
    EXPECT_EQ(Tile(0, 7)->Icon->sprite, "CarSkinIcon/Icon8");
    EXPECT_EQ(CurrentSkin(), 8);
    // Only the bought skin is stored, because SetCatalogue marks the others as owned in the list
    // without writing them.
    EXPECT_EQ(Prefs::GetString("UnlockedSkin"), "8");
    EXPECT_EQ(SoundCount("skin_unlock_select"), 0);
    EXPECT_EQ(SoundCount("car_reward_get"), 1);
    ASSERT_EQ(Events("resource").size(), 1u);
    EXPECT_EQ(Events("resource")[0]["itemId"], "skin_8");
    EXPECT_EQ(Events("resource")[0]["amount"], 200);
    EXPECT_FALSE(Buy(0)->gameObject().activeSelf()) << "every skin of the page is owned now";
}

TEST_F(ShopScreenTest, TheRunningLightNeverRepeatsATileAndGrantsItsLastPick) {
    // Exactly the first price, so the balance ends at 0 and the next price is out of reach.
    Game::User().Coins.SetValue(100);
    Open();
    Buy(0)->Click();
    std::vector<int> highlights;
    RunDraw(0, &highlights);
    EXPECT_EQ(SoundCount("skin_unlock_select"), 13);
    ASSERT_EQ(highlights.size(), 13u) << "no tile is lit twice in a row, so each turn shows as a change";
    // The last tile lit is the one granted, so the list tells which skin to expect without fixing
    // the random pick.
    const int granted = highlights.back();
    EXPECT_TRUE(Tile(0, granted)->IsUnlocked());
    EXPECT_EQ(CurrentSkin(), Tile(0, granted)->SkinId());
    EXPECT_TRUE(Tile(0, granted)->BgSelect->activeSelf());
    EXPECT_EQ(Highlighted(0), -1) << "the highlight is cleared before the grant";
    int owned = 0;
    for (int i = 0; i < 9; ++i) owned += Tile(0, i)->IsUnlocked() ? 1 : 0;
    // Skin 1 from the catalogue plus the one just granted; the draw must not land on an owned
    // tile.
    EXPECT_EQ(owned, 2);
    EXPECT_EQ(Prefs::GetInt("Coins", -1), 0);
    EXPECT_EQ(shop->CurrentBuyCost(), 200) << "the next purchase costs the next price";
    EXPECT_FALSE(shop->CanAffordBuy());
    Seconds(0.5f);  // the camera swings away and back with the new car on the stand
    ASSERT_EQ(shop->CarRoot->Children().size(), 1u) << "the old car is gone";
    EXPECT_EQ(shop->CarRoot->Children()[0]->name, "Car" + std::to_string(Tile(0, granted)->SkinId()));
}

// Turns count from 0 to 12, matching the thirteen of a full draw. Turn 6 is halfway, so its pause
// is 0.1 + 0.5 * (0.5 - 0.1) = 0.3 seconds.
TEST_F(ShopScreenTest, PausesSlowFromTheStartIntervalToTheEndInterval) {
    Open();
    EXPECT_FLOAT_EQ(shop->TurnInterval(0), 0.1f);
    EXPECT_FLOAT_EQ(shop->TurnInterval(6), 0.3f);
    EXPECT_FLOAT_EQ(shop->TurnInterval(12), 0.5f);
    EXPECT_FLOAT_EQ(shop->TurnInterval(13), 0.5f) << "the curve holds past its end";
}

TEST_F(ShopScreenTest, TilesPickOwnedCarsOnlyAndQuietlyIgnoreTheRest) {
    SetCatalogue(18, {1, 2});
    Open();
    struct Case {
        int slot;
        int skinAfter;
        int sounds;
    };
    // The cases run in order on one screen and the sound count adds up. The third tap changes to
    // skin 2 and plays the first sound; the fourth hits the same tile, now in use, and the count
    // stays at 1.
    const Case cases[] = {{0, 1, 0}, {2, 1, 0}, {1, 2, 1}, {1, 2, 1}};  // in use, locked, owned, in use again
    for (const Case& c : cases) {
        Tile(0, c.slot)->OnClick();
        EXPECT_EQ(CurrentSkin(), c.skinAfter) << c.slot;
        EXPECT_EQ(SoundCount("car_select"), c.sounds);
    }
    EXPECT_TRUE(Tile(0, 1)->BgSelect->activeSelf());
    EXPECT_FALSE(Tile(0, 0)->BgSelect->activeSelf());
    Seconds(0.5f);  // the camera swings past and the new car is on the stand
    EXPECT_EQ(shop->CarRoot->Children()[0]->name, "Car2");
    // Back at CamX2, the middle of the three camera positions given to the shop.
    EXPECT_FLOAT_EQ(shop->Camera_->transform().position().x, 0);
}

TEST_F(ShopScreenTest, ArrowsSlideBetweenThePagesBehindTheBlocker) {
    Open();
    shop->OnClickNextPage();
    // The blocker is up as soon as the arrow is pressed, so a second tap cannot land during the
    // slide; 0.3 seconds later it is down again.
    EXPECT_TRUE(shop->TouchMask->activeSelf());
    EXPECT_EQ(SoundCount("page_slide"), 1);
    EXPECT_TRUE(shop->Pages[1]->activeSelf()) << "both pages show while they slide";
    Seconds(0.3f);
    EXPECT_FALSE(shop->TouchMask->activeSelf());
    EXPECT_EQ(shop->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(shop->PageRoot->anchoredPosition().x, -700);
    EXPECT_FALSE(shop->Pages[0]->activeSelf()) << "only the page in view takes taps";
    EXPECT_TRUE(shop->BtnLastPage->activeSelf());
    EXPECT_TRUE(Buy(1)->gameObject().activeSelf());
    EXPECT_EQ(shop->BtnBuyCostTexts[1]->text, "1000");

    shop->OnClickLastPage();
    Seconds(0.3f);
    EXPECT_EQ(shop->CurrentPage(), 0);
    EXPECT_FLOAT_EQ(shop->PageRoot->anchoredPosition().x, 0);
}

TEST_F(ShopScreenTest, AShortCatalogueIsReportedAndShowsWhatThereIs) {
    SetCatalogue(11, {1});
    // Must exist before Open, since the shop reports the short catalogue while it opens.
    LogCapture log;
    Open();
    EXPECT_TRUE(log.Contains("the skin catalogue holds 11 skins"));
    // Eleven skins leave two for page two, skins 10 and 11 in slots 0 and 1. Slot 2 is the first
    // empty one: its tile is hidden and holds no data.
    EXPECT_TRUE(Tile(1, 1)->gameObject().activeSelf());
    EXPECT_FALSE(Tile(1, 2)->gameObject().activeSelf()) << "slot 3 of page 2 has no skin";
    EXPECT_EQ(Tile(1, 2)->Data, nullptr);

    // Four skins do not fill even page one, so page two has none at all. The shop is closed and
    // shown again so that it takes in the new list.
    SetCatalogue(4, {1, 2, 3, 4});
    PlayLevel(1);  // closes the shop
    ui->ShowShopScreen();
    Frames(1);
    shop->OnClickNextPage();
    Seconds(0.3f);
    EXPECT_FALSE(Buy(1)->gameObject().activeSelf()) << "nothing to buy on an empty page";
}

TEST_F(ShopScreenTest, ABuyWithoutEnoughCoinsSaysSoAndBuysNothing) {
    Open();
    SceneObject* text = world->CreateObject("ShortOfCoins", &shop->gameObject());
    text->SetActive(false);
    // BuildShop leaves this part unset, so the test supplies its own text object, inactive at
    // first so that showing it can be seen.
    shop->ShortOfCoins.Reset(text);
    Game::User().Coins.SetValue(shop->CurrentBuyCost() - 1);
    shop->RefreshBuyBtn();
    // Calls the handler itself, not the button, so the coin check inside the purchase is what gets
    // tested, whatever state the button is in.
    shop->OnClick100Buy();
    EXPECT_EQ(shop->Page1BuyCount.Value(), 0);
    EXPECT_EQ(Game::User().Coins.Value(), shop->CurrentBuyCost() - 1);
    Seconds(0.5f);
    EXPECT_EQ(Highlighted(0), -1) << "no draw";
    EXPECT_TRUE(shop->ShortOfCoins->activeSelf());
    // Together with the half second above, this waits past the full display time, so the text must
    // be gone.
    Seconds(ShopScreen::ShortOfCoinsSeconds);
    EXPECT_FALSE(shop->ShortOfCoins->activeSelf()) << "a short text";
}
