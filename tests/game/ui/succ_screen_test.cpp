// The success popup, the coin flight and the coin counter.
#include <gtest/gtest.h>

#include <numeric>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "game/ui/CoinFly.h"
#include "game/ui/CoinUI.h"
#include "game/ui/SuccScreen.h"
#include "tests/game/ui/screens_fixture.h"

using namespace rf;
using rf::test::ScreensTest;

namespace {

// Number of coin pictures placed under the burst. The reward is split over them, so 20 coins give
// ten landings of 2.
constexpr int kCoins = 10;

// Registers hand-built versions of the counter and the popup as templates, so that the real
// ShowSuccScreen call creates them just as it would create the game's own. The tests then press
// the popup's buttons, let frames pass and read the profile, the stored keys and the event log.
class SuccScreenTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The factories run later, when a screen is requested, and capture the fixture because
        // BuildSucc writes its result into succ.
        Templates::Register("test/CoinUI", [this](SceneObject* parent) { return BuildCounter(parent); });
        Templates::Register("test/SuccScreen", [this](SceneObject* parent) { return BuildSucc(parent); });
        // These names have to match the registered ones exactly, since the name is the link
        // between a screen and its factory.
        ui->CoinUiTemplate.name = "test/CoinUI";
        ui->SuccScreenTemplate.name = "test/SuccScreen";

        // The passenger's states, to see the smile.
        auto* person = world->CreateObject("Person")->AddComponent<Animator>();
        // The four names must include the state the full-bar test looks for, Person1. Each state
        // gets its own clip of length 1.
        for (const char* s : {"Person1Idle", "Person1", "Person2Idle", "Person2"})
            person->AddState(s, AnimationClip::Create(s, 1));
        flow->PersonAnim = person;
    }

    // The root stays inactive while its parts are added and is switched on last, so the component
    // wakes with its fields already set. Activating it earlier would let it run with empty
    // references.
    SceneObject* BuildCounter(SceneObject* parent) {
        SceneObject* o = InactiveRoot("CoinUI", parent);
        auto* counter = o->AddComponent<CoinUI>();
        SceneObject* icon = Child("Icon", o);
        GetRect(icon)->SetAnchoredPosition({300, 500});
        auto* iconAnim = icon->AddComponent<Animation>();
        iconAnim->clip = AnimationClip::Create("CoinIcon", 0.3f);
        iconAnim->AddClip(iconAnim->clip);
        counter->Icon = iconAnim;
        counter->CoinNum = AddText("CoinNum", o);
        counter->Bg = GetRect(Child("Bg", o));
        o->SetActive(true);
        return o;
    }

    // Builds the popup in the same inactive, wire, activate order as the counter, and leaves succ
    // pointing at the newest popup. A test that opens several popups therefore works on the last
    // one.
    SceneObject* BuildSucc(SceneObject* parent) {
        SceneObject* o = InactiveRoot("SuccScreen", parent);
        succ = o->AddComponent<SuccScreen>();
        succ->SuccText = AddText("SuccText", o);
        succ->SuccTexts = {"Great!", "Perfect!"};
        succ->Emoji = AddPicture("Emoji", o);
        succ->EmojiSprites = {"emoji_0", "emoji_1"};
        succ->CoinText = AddText("CoinText", o);
        succ->CoinVideoText = AddText("CoinVideoText", o);
        // The progress picture and its text are children of this object, so hiding it hides both
        // at once.
        succ->Reward_ = Child("Reward_", o);
        succ->RewardProgress = AddPicture("RewardProgress", succ->Reward_.Get());
        succ->RewardProgressText = AddText("RewardProgressText", succ->Reward_.Get());
        succ->BtnVideo = Child("BtnVideo", o);
        // The two buttons sit at different heights, -200 and -350, so a test can tell from the
        // position which of them the coins started from.
        GetRect(succ->BtnVideo.Get())->SetAnchoredPosition({0, -200});
        auto* pulse = succ->BtnVideo->AddComponent<Animator>();
        pulse->AddState("Pulse", AnimationClip::Create("Pulse", 1, WrapMode::Loop));
        succ->BtnVideoAnim = pulse;
        succ->BtnNext = Child("BtnNext", o);
        GetRect(succ->BtnNext.Get())->SetAnchoredPosition({0, -350});

        SceneObject* flyObject = Child("FlyCoins", o);
        auto* burst = flyObject->AddComponent<Animator>();
        auto clip = AnimationClip::Create("CoinFly", 0.5f);
        // The event sits at 0.5 s, the full length of the clip, and so marks the end of the burst.
        // If the clip's length changes, this time has to change with it.
        clip->AddEvent(0.5f, "OnCoinFlyAnimEnd");
        burst->AddState("CoinFly", clip);
        for (int i = 0; i < kCoins; ++i) AddPicture("Coin" + std::to_string(i), flyObject);
        auto* fly = flyObject->AddComponent<CoinFly>();
        fly->FlyCoinsAnim = burst;
        succ->FlyCoins = fly;
        // Starts hidden, so a test that finds it active knows that the popup switched it on.
        succ->TouchMask = Child("TouchMask", o, false);
        o->SetActive(true);
        return o;
    }

    // Opens the popup after a win of `level` with the profile as the game flow leaves it.
    void OpenAfterWin(int level, int points = 0) {
        // The played level and the profile's level number differ by one from here on. The popup
        // pays for the played level: OpenAfterWin(4) is worth 4 * 5 = 20 coins, although the
        // profile already says 5.
        PlayLevel(level);
        // Has to be set before the popup opens, because the popup adds the level's points to this
        // value and stores the sum while opening.
        Game::User().Points.SetValue(points);
        Game::User().SetLevelNum(level + 1);
        ui->ShowSuccScreen();
        Frames(1);
        ASSERT_TRUE(succ);
    }
    int Coins() const { return Game::User().Coins.Value(); }
    SceneObject* FlyObject() const { return &succ->FlyCoins->gameObject(); }

    // Not owned, and not reset when the popup closes. A test that runs past the closing keeps a
    // Ref, which turns false once the object is gone.
    SuccScreen* succ = nullptr;
};

}  // namespace

// Each coin takes the whole-number quotient and the last one also takes the remainder: 25 over 10
// is nine times 2, which makes 18, and then 7. With fewer units than coins, single units go out
// until one is left for the last coin, so 3 over 10 gives 1, 1, zeros, 1. A zero reward or zero
// coins gives an empty list.
TEST(CoinFlyShares, LandingCoinsCarryTheWholeRewardBetweenThem) {
    struct Case {
        int num, coins;
        std::vector<int> shares;
    };
    const Case cases[] = {
        {100, 10, std::vector<int>(10, 10)},
        {15, 10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 6}},
        {3, 10, {1, 1, 0, 0, 0, 0, 0, 0, 0, 1}},
        {25, 10, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}},
        {1, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},  // the last coin carries what is left
        {0, 10, {}},
        {7, 1, {7}},
        {7, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.num) + " over " + std::to_string(c.coins));
        EXPECT_EQ(CoinFly::Shares(c.num, c.coins), c.shares);
    }
    // Checks just the total, over pairs that mostly do not divide evenly. For 1000 over 17, 17 *
    // 58 is 986, and the 14 left over must not get lost.
    for (int num : {1, 2, 9, 10, 11, 99, 1000, 3000})
        for (int coins : {1, 3, 10, 17}) {
            auto shares = CoinFly::Shares(num, coins);
            EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), num) << num << " over " << coins;
        }
}

// The reward is five times the level, capped at 1000: 199 gives 995, 200 reaches the cap exactly,
// and 250 would give 1250 but stays at 1000. The tripled amount is read from the popup's text in
// the next popup test.
TEST(CoinRewardTable, FivePerLevelUpToAThousandAndThreeTimesForTheVideo) {
    const std::pair<int, int> cases[] = {{1, 5}, {20, 100}, {199, 995}, {200, 1000}, {250, 1000}};
    for (auto [level, coins] : cases) {
        EXPECT_EQ(SuccScreen::CoinReward(level), coins) << "level " << level;
    }
}

// One character takes 110 and each further one adds 22, so four take 110 + 3 * 22 = 176. An empty
// text keeps the one-character width instead of shrinking below it.
TEST(CoinCounter, BackgroundWidensWithTheDigits) {
    const std::pair<std::string, float> cases[] = {{"9", 110}, {"10", 132}, {"1234", 176}, {"", 110}};
    for (auto& [text, width] : cases) EXPECT_EQ(CoinUI::BgWidth(text.size()), width) << text;
}

// Balances are cut, not rounded: 999999 shows 999K and 1299999 shows 1.2M. Up to 9999 the number
// is written out. Millions and billions carry one decimal while the leading part is a single
// digit. The last case is the largest 32-bit int.
TEST(CoinCounter, AnyBalanceFitsInFourCharacters) {
    const std::pair<int, std::string> cases[] = {
        {0, "0"},          {9999, "9999"},     {10000, "10K"},     {999999, "999K"},
        {1000000, "1.0M"}, {1299999, "1.2M"},  {99999999, "99M"},  {999999999, "999M"},
        {1000000000, "1.0B"}, {2147483647, "2.1B"},
    };
    for (auto& [balance, text] : cases) {
        EXPECT_EQ(CoinUI::CounterText(balance), text) << balance;
        // Ties the two functions together: no listed balance may need more than the four-character
        // width of 176.
        EXPECT_LE(CoinUI::BgWidth(text.size()), CoinUI::BgWidth(4)) << balance;
    }
}

// Level 250 lies above the cap, so this also shows that the video amount is three times the capped
// reward, 3 * 1000, and not three times 1250. Either text and either emoji is accepted, because
// the choice between them is not fixed here.
TEST_F(SuccScreenTest, ShowsTheRewardOfTheWonLevel) {
    OpenAfterWin(250);
    EXPECT_EQ(succ->CoinText->text, "1000");
    EXPECT_EQ(succ->CoinVideoText->text, "3000");
    EXPECT_TRUE(succ->SuccText->text == "Great!" || succ->SuccText->text == "Perfect!");
    EXPECT_TRUE(succ->Emoji->sprite == "emoji_0" || succ->Emoji->sprite == "emoji_1");
    EXPECT_FALSE(succ->TouchMask->activeSelf());
}

TEST_F(SuccScreenTest, ProgressCountsUpToTheNewPoints) {
    OpenAfterWin(6, 40);  // level 6 adds 17
    EXPECT_EQ(Game::User().Points.Value(), 57) << "stored before the count-up runs";
    EXPECT_EQ(succ->RewardProgressText->text, "40%");
    EXPECT_NEAR(succ->RewardProgress->fillAmount(), 0.40f, 1e-4f);
    EXPECT_FALSE(succ->BtnVideoAnim->enabled());
    // The count-up must still be running at 0.25 s and be finished 0.3 s later, hence the strict
    // bounds first and the exact value afterwards. Changing its duration means changing these
    // waits.
    Seconds(0.25f);
    int shown = std::stoi(succ->RewardProgressText->text);
    EXPECT_GT(shown, 40);
    EXPECT_LT(shown, 57);
    Seconds(0.3f);
    EXPECT_EQ(succ->RewardProgressText->text, "57%");
    EXPECT_NEAR(succ->RewardProgress->fillAmount(), 0.57f, 1e-4f);
    EXPECT_TRUE(succ->Reward_->activeSelf());
    EXPECT_FALSE(succ->TrainReward());
}

// The points above 100 are dropped rather than carried over: 90 + 20 stores 0, not 10.
TEST_F(SuccScreenTest, AFullBarResetsThePointsAndHidesTheProgress) {
    OpenAfterWin(3, 90);  // level 3 adds 20: 110, capped at 100
    EXPECT_EQ(succ->RewardProgressText->text, "90%");
    EXPECT_EQ(Game::User().Points.Value(), 0);
    // The default of -1 tells a stored zero from a key that was not written at all.
    EXPECT_EQ(Prefs::GetInt("Points", -1), 0);
    EXPECT_FALSE(succ->Reward_->activeSelf());
    EXPECT_TRUE(succ->TrainReward());
    EXPECT_EQ(flow->PersonAnim->GetCurrentStateName(), "Person1");
}

// With the last look, 4, already in use there is nothing left to fill the bar for, so the 20
// points of level 3 are not added. The look has to be set before the popup opens.
TEST_F(SuccScreenTest, TheLastTrainLookHidesTheProgressAndKeepsThePoints) {
    Game::SkinManager().CurrentTrain.SetValue(4);
    OpenAfterWin(3, 90);
    EXPECT_FALSE(succ->Reward_->activeSelf());
    EXPECT_EQ(Game::User().Points.Value(), 90);
    EXPECT_FALSE(succ->TrainReward());
}

TEST_F(SuccScreenTest, NextFliesTheCoinsCreditsThemOneByOneThenStartsTheNextLevel) {
    OpenAfterWin(4);  // 20 coins: two per landing coin
    Seconds(0.6f);    // the count-up is over
    succ->ClickNextLevel();
    EXPECT_TRUE(succ->TouchMask->activeSelf()) << "taps are swallowed while the coins fly";
    EXPECT_EQ(FlyObject()->transform().position(), succ->BtnNext->transform().position());
    // The press is logged at once, under the played level 4 and not the profile's 5.
    EXPECT_EQ(CountOf(Progressions(), "Complete:mcoin_get:no:4"), 1);

    // The coins fly to a copy of the counter drawn above the popups, which follows the balance.
    Ref<CoinUI> counter(succ->FlyCoins->Counter());
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->gameObject().parent(), popup);
    // Being the last sibling is what draws the counter over the other popups.
    EXPECT_EQ(counter->transform().GetSiblingIndex(), popup->transform().childCount() - 1);

    // Collects the distinct balances in order. Paying in one lump would give just 0 and 20, two
    // entries, so at least three prove a step in between.
    std::vector<int> balances;
    Ref<SuccScreen> screen(succ);
    // Ends when the popup is destroyed or after 120 frames, so a popup that fails to close makes
    // the checks below fail instead of hanging the test.
    for (int frame = 0; frame < 120 && screen; ++frame) {
        Frames(1);
        if (balances.empty() || balances.back() != Coins()) balances.push_back(Coins());
        if (counter) {
            // Plain to_string is enough, since balances up to 20 are shown without a K or M.
            EXPECT_EQ(counter->CoinNum->text, std::to_string(Coins()));
        }
    }
    ASSERT_GE(balances.size(), 3u) << "credited coin by coin";
    EXPECT_EQ(balances.back(), 20);
    EXPECT_EQ(Prefs::GetInt("Coins", -1), 20);
    EXPECT_EQ(SoundCount("coin_reward_open"), 1);
    EXPECT_FALSE(screen) << "the next level's start closes the popup";
    EXPECT_FALSE(counter) << "and the counter copy with it";
    EXPECT_EQ(flow->CurrentLevel(), 5);
    EXPECT_EQ(flow->GameState, GameState::Gaming);
}

TEST_F(SuccScreenTest, TheCoinVideoTriplesTheRewardOrFallsBackToThePlainOne) {
    struct Case {
        const char* name;
        bool obtained, rewarded;
        int coins;
        bool fromVideo;
    };
    // Level 1 is worth 5 coins, so a watched video pays 15. In the other two cases the player
    // still gets the plain 5 and moves on.
    const Case cases[] = {
        {"watched", true, true, 15, true},
        {"skipped", true, false, 5, false},
        {"not loaded", false, false, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The balance outlives each case. Without the reset the second one would end at 15 + 5 =
        // 20.
        Game::User().Coins.SetValue(0);
        OpenAfterWin(1);
        succ->ClickVideo();
        EXPECT_EQ(CountOf(Progressions(), "Complete:mcoin_get:rewardVideo:1"), 1);
        EXPECT_FALSE(succ->TouchMask->activeSelf()) << "nothing flies before the answer";
        AnswerAd(c.obtained, c.rewarded);
        EXPECT_TRUE(succ->TouchMask->activeSelf());
        // The coins start from the video button when the video paid, and otherwise from the next
        // button, as if that had been pressed.
        const Ref<SceneObject>& from = c.fromVideo ? succ->BtnVideo : succ->BtnNext;
        EXPECT_EQ(FlyObject()->transform().position(), from->transform().position());
        Seconds(2);
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(flow->CurrentLevel(), 2);
        // The press is logged under the same key in each case, so the log is emptied to keep the
        // expected count at one.
        EventLog::Clear();
    }
}

TEST_F(SuccScreenTest, OnlyVariantAPutsAnInterstitialBehindTheNextButton) {
    env->ruler = 1;  // pace by levels: allowed from level 3 on, one level after the last
    struct Case {
        bool useALevel;
        int level;
        bool obtained;
        bool asked;
    };
    // The order matters: the ad obtained at level 5 is the last one when level 6 asks again, one
    // level later. Where no ad is asked for, obtained has to be false, because the log check below
    // relies on it.
    const Case cases[] = {
        {false, 5, false, false},  // variant B: the game flow showed it before the popup
        {true, 2, false, false},   // the pacing refuses
        {true, 5, true, true},
        {true, 6, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.useALevel ? "A" : "B") + " level " + std::to_string(c.level));
        GAWrapper::Instance->ABTest->UseALevel.SetValue(c.useALevel);
        OpenAfterWin(c.level);
        succ->ClickNextLevel();
        EXPECT_EQ(AdRequested(), c.asked);
        if (c.asked) {
            EXPECT_FALSE(succ->TouchMask->activeSelf()) << "the coins wait for the ad";
            AnswerAd(c.obtained, false);
        }
        // The log is not cleared between cases, but the key holds the level. Level 5 occurs twice,
        // and the case expecting no entry comes first.
        EXPECT_EQ(CountOf(Progressions(), "Complete:ReplayPage:carry:" + std::to_string(c.level)),
                  c.obtained ? 1 : 0);
        Seconds(2);
        EXPECT_EQ(flow->CurrentLevel(), c.level + 1) << "the next level starts in every case";
    }
}
