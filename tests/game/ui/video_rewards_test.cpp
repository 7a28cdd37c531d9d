// The train-look reward popup, the skip button and the video button.
#include <gtest/gtest.h>

#include "game/ui/ScreenServices.h"
#include "game/ui/SkinReward.h"
#include "game/ui/SkipButton.h"
#include "game/ui/UISingletonScreen.h"
#include "game/ui/VideoButton.h"
#include "tests/game/ui/screens_fixture.h"

using namespace rf;
using rf::test::ScreensTest;

namespace {

// An empty success screen, enough for SingleScreens::IsOpen to report whether the reward popup
// opened the next one.
struct StubSucc : UISingletonScreen<StubSucc> {
    static constexpr const char* ScreenName = "SuccScreen";
};

// Adds the reward popup and an empty success screen to the shared screens fixture, and helpers
// that put the game into the state after a win or beside a skip button.
class VideoRewardsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        Templates::Register("test/StubSucc", [this](SceneObject* parent) {
            SceneObject* o = Child("SuccScreen", parent);
            o->AddComponent<StubSucc>();
            return o;
        });
        Templates::Register("test/SkinReward", [this](SceneObject* parent) {
            SceneObject* o = InactiveRoot("SkinReward", parent);
            reward = o->AddComponent<SkinReward>();
            // Four pictures for looks 1 to 4: look n uses entry n - 1, so offering look 3 shows
            // look_3.
            reward->IconSprites = {"look_1", "look_2", "look_3", "look_4"};
            reward->Icon = AddPicture("Icon", o);
            reward->BtnCancel = Child("BtnCancel", o);
            reward->BtnTakeLook = Child("BtnTakeLook", o);
            o->SetActive(true);
            return o;
        });
        ui->SuccScreenTemplate.name = "test/StubSucc";
        ui->SkinRewardTemplate.name = "test/SkinReward";
    }

    // After a win of `level` that filled the train progress.
    void OpenReward(int level, int train) {
        // Set before the popup opens, as the offer is the look after the current one: train 2
        // leads to look 3.
        Game::SkinManager().CurrentTrain.SetValue(train);
        PlayLevel(level);
        // From here the played level and the profile's number differ by one, which lets the tests
        // see which of the two is stored or logged.
        Game::User().SetLevelNum(level + 1);
        // Any value other than -1 will do; it makes the later reset to -1 visible.
        Game::User().SkinRewardToPlayed.SetValue(5);
        ui->ShowSkinReward();
        Frames(1);
        ASSERT_TRUE(reward);
    }

    SkipButton* MakeSkip(bool enableSkip) {
        SceneObject* o = InactiveRoot("SkipButton", &canvas->gameObject());
        auto* skip = o->AddComponent<SkipButton>();
        // The button itself is a hidden child, while the component sits on the active parent. That
        // way the component keeps running and can show the button later.
        skip->Button_ = Child("BtnSkip", o, false);
        skip->EnableSkip = enableSkip;
        o->SetActive(true);
        return skip;
    }

    // Set by the template's factory and not cleared when the popup closes, so the tests watch the
    // closing through a Ref.
    SkinReward* reward = nullptr;
};

}  // namespace

TEST_F(VideoRewardsTest, AWatchedVideoGrantsTheNextTrainLookAndOpensTheSuccessScreen) {
    OpenReward(7, 2);
    EXPECT_EQ(reward->OfferedSkin(), 3);
    EXPECT_EQ(reward->Icon->sprite, "look_3");
    EXPECT_FALSE(reward->BtnCancel->activeSelf());
    EXPECT_FALSE(reward->BtnTakeLook->activeSelf()) << "with ads on the look costs a video";
    // The waits of 1.9 s and then 0.2 s lie on either side of the 2 s delay, so both a decline
    // that comes early and one that comes late fail.
    Seconds(1.9f);
    EXPECT_FALSE(reward->BtnCancel->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(reward->BtnCancel->activeSelf()) << "the decline appears after 2 s";

    Ref<SkinReward> popupRef(reward);
    reward->OnClickUse();
    EXPECT_EQ(CountOf(Progressions(), "Complete:train_get:rewardVideo:7"), 1);
    // The first argument says whether a video could be shown, the second whether it was watched to
    // its reward.
    AnswerAd(true, true);
    EXPECT_EQ(Prefs::GetInt("CurrentTrain", -1), 3);
    EXPECT_EQ(Prefs::GetInt("SkinRewardToPlayed", 0), -1);
    EXPECT_EQ(Prefs::GetInt("LastSkinRewardLevel", -1), 8) << "the profile's level number";
    // The played level, 7, while the key above holds the profile's number, 8.
    EXPECT_EQ(ads->LastRewardVideoLevel, 7);
    EXPECT_EQ(CountOf(Progressions(), "Complete:SkinGet_page:7"), 1);
    // Fatal on a mismatch, because the next line reads the first entry.
    ASSERT_EQ(Events("resource").size(), 1u);
    EXPECT_EQ(Events("resource")[0]["itemType"], "Skin_get");
    EXPECT_FALSE(popupRef) << "the popup closes";
    EXPECT_TRUE(SingleScreens::IsOpen("SuccScreen"));
}

TEST_F(VideoRewardsTest, AVideoThatIsNotWatchedLeavesThePopupOpenButMarksTheLevel) {
    OpenReward(9, 1);
    Ref<SkinReward> popupRef(reward);
    // Goes through no video at all and then a video closed early. Neither grants the look, and the
    // popup stays usable for another try.
    for (bool obtained : {false, true}) {
        reward->OnClickUse();
        AnswerAd(obtained, false);
        EXPECT_TRUE(popupRef);
        EXPECT_EQ(Prefs::GetInt("CurrentTrain", -1), 1);
        EXPECT_EQ(ads->LastRewardVideoLevel, 9) << "no interstitial on this level either way";
        // Cleared so that the second round has to set it again and cannot pass on the first
        // round's value.
        ads->LastRewardVideoLevel = 0;
    }
    EXPECT_FALSE(SingleScreens::IsOpen("SuccScreen"));
    EXPECT_EQ(CountOf(Progressions(), "Complete:train_get:rewardVideo:9"), 2) << "the button keeps working";
}

TEST_F(VideoRewardsTest, DecliningClosesIntoTheSuccessScreenWithNoInterstitialWhateverThePacing) {
    for (int ruler : {0, 1}) {
        SCOPED_TRACE(ruler ? "pacing would allow one" : "no interstitial due");
        env->ruler = ruler;
        // Each round plays its own level, 5 and then 6, so the log entries, whose keys hold the
        // level, do not add up across rounds.
        const int level = 5 + ruler;
        OpenReward(level, 0);
        Ref<SkinReward> popupRef(reward);
        reward->OnClickCancel();
        EXPECT_EQ(Prefs::GetInt("SkinRewardToPlayed", 0), -1);
        EXPECT_EQ(CountOf(Progressions(), "Complete:train_get:no:" + std::to_string(level)), 1);
        // Holds for both pacing rules, so it is the refusal and not the pacing that blocks the ad.
        EXPECT_FALSE(screens::CanPlayInterstitial()) << "the refused offer holds the level's ads back";
        Frames(1);
        EXPECT_FALSE(popupRef) << "closes at once, with no ad to wait for";
        EXPECT_TRUE(SingleScreens::IsOpen("SuccScreen"));
        EXPECT_EQ(CountOf(Progressions(), "Complete:ReplayPage:carry:" + std::to_string(level)), 0);
        EXPECT_EQ(Prefs::GetInt("CurrentTrain", -1), 0) << "declining keeps the look";
        PlayLevel(level);  // closes the success screen
        // Without this the old pointer would satisfy the check in OpenReward even if no new popup
        // had been built.
        reward = nullptr;
    }
}

TEST_F(VideoRewardsTest, SkipButtonShowsOnlyWhenEverythingAllowsASkip) {
    struct Case {
        int level;
        bool enableSkip, showAd, ready;
        bool shown;
    };
    // Level 3 with everything on is the lowest case that shows the button. The others around it
    // change one condition each: the level, the component's own switch, the ads switch or a ready
    // video.
    const Case cases[] = {
        {2, true, true, true, false},  {3, true, true, true, true},  {3, false, true, true, false},
        {3, true, false, true, false}, {3, true, true, false, false}, {12, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        PlayLevel(c.level);
        SkipButton* skip = MakeSkip(c.enableSkip);
        network->ready = c.ready;
        // The ads switch is the remote value "show_ad".
        remote.Write("values.json", std::string(R"({"ready":true,"values":{"show_ad":")") +
                                        (c.showAd ? "1" : "0") + "\"}}");
        // The written file takes effect on reload. The assertion after it makes sure that the case
        // really runs with the switch it names.
        GameAnalytics::ReloadRemoteValues();
        ASSERT_EQ(GAWrapper::ShowAd(), c.showAd);
        Seconds(2.6f);
        EXPECT_EQ(skip->Button_->activeSelf(), c.shown);
        // Removed so that the next case starts with a fresh button and a hidden child.
        world->Destroy(&skip->gameObject());
    }
}

// Follows one button through three phases: ignored outside play, shown in play, and hidden for a
// while after a press.
TEST_F(VideoRewardsTest, SkipButtonIsLeftAloneOutsidePlayAndQuietAfterAPress) {
    PlayLevel(4);
    network->ready = true;
    SkipButton* skip = MakeSkip(true);
    flow->GameState = GameState::Result;
    // Long enough for the button to appear if it were updated, as the 0.6 s after the return to
    // play shows.
    Seconds(3);
    EXPECT_FALSE(skip->Button_->activeSelf()) << "not updated outside the gaming state";

    flow->GameState = GameState::Gaming;
    Seconds(0.6f);
    ASSERT_TRUE(skip->Button_->activeSelf());
    skip->OnClickSkip();
    EXPECT_FALSE(skip->Button_->activeSelf());
    AnswerAd(true, false);  // closed early: no skip
    EXPECT_EQ(flow->CurrentLevel(), 4);
    // At 1.5 s the quiet time of 2 s is still running; one more second makes 2.5 s, and the button
    // is back.
    Seconds(1.5f);
    EXPECT_FALSE(skip->Button_->activeSelf()) << "quiet for 2 s after the press";
    Seconds(1);
    EXPECT_TRUE(skip->Button_->activeSelf());
}

TEST_F(VideoRewardsTest, AWatchedSkipVideoLoadsTheNextLevelAtOnce) {
    PlayLevel(6);
    network->ready = true;
    SkipButton* skip = MakeSkip(true);
    Seconds(2.6f);
    ASSERT_TRUE(skip->Button_->activeSelf());
    skip->OnClickSkip();
    AnswerAd(true, true);
    // The profile moves on to 7 through the skip itself, as this test does not set the number. The
    // video mark and the log entry keep the skipped level, 6.
    EXPECT_EQ(Prefs::GetInt("LevelNum", -1), 7);
    EXPECT_EQ(flow->CurrentLevel(), 7);
    EXPECT_EQ(ads->LastRewardVideoLevel, 6);
    EXPECT_EQ(CountOf(Progressions(), "Complete:skip_get:click:6"), 1);
}

TEST_F(VideoRewardsTest, VideoButtonIsPressableExactlyWhileAVideoIsReady) {
    SceneObject* o = InactiveRoot("BtnVideo", &canvas->gameObject());
    auto* button = o->AddComponent<Button>();
    auto* video = o->AddComponent<VideoButton>();
    video->Placement = AdPlacement::CoinReward;
    video->Button_ = button;
    o->SetActive(true);
    Frames(1);
    EXPECT_FALSE(button->interactable) << "checked when it starts";
    // A video becomes ready while the opening 2 s still run, so the button must stay locked for
    // the next second.
    network->ready = true;
    Seconds(1);
    EXPECT_FALSE(button->interactable) << "no checks in the first 2 s of the game";
    // Brings the total to about 2.6 s, past the opening pause and long enough for a check to
    // follow.
    Seconds(1.6f);
    EXPECT_TRUE(button->interactable);
    network->ready = false;
    // Losing the video must lock the button again within the same short wait, with no press or
    // restart in between.
    Seconds(0.6f);
    EXPECT_FALSE(button->interactable);
}

TEST_F(VideoRewardsTest, WithAdsOffNoControlOffersAVideo) {
    // Turns the ads off before any control is built, so both the button and the popup start under
    // that setting.
    remote.Write("values.json", R"({"ready":true,"values":{"show_ad":"0"}})");
    GameAnalytics::ReloadRemoteValues();
    network->ready = true;  // even a video at hand is not offered

    SceneObject* o = InactiveRoot("BtnVideo", &canvas->gameObject());
    auto* button = o->AddComponent<Button>();
    auto* video = o->AddComponent<VideoButton>();
    video->Button_ = button;
    o->SetActive(true);
    Frames(1);
    EXPECT_FALSE(o->activeSelf()) << "hidden, not merely greyed";

    OpenReward(7, 2);
    // Just the opening frame has passed, so the 2 s delay of the paid offer does not apply here.
    EXPECT_TRUE(reward->BtnCancel->activeSelf()) << "the way out shows at once";
}

TEST_F(VideoRewardsTest, WithAdsOffTheLookIsTakenForNothingAsAWatchedVideoGivesIt) {
    remote.Write("values.json", R"({"ready":true,"values":{"show_ad":"0"}})");
    GameAnalytics::ReloadRemoteValues();
    OpenReward(7, 2);
    ASSERT_TRUE(reward->BtnTakeLook->activeSelf());
    Ref<SkinReward> popupRef(reward);
    // Takes the look without an ad request. The results are compared with those of the watched
    // video: the stored keys must agree, while the log says free instead of rewardVideo.
    reward->OnClickTake();
    // The keys a watched video sets (AWatchedVideoGrants...), with no ad asked for.
    EXPECT_EQ(Prefs::GetInt("CurrentTrain", -1), 3);
    EXPECT_EQ(Prefs::GetInt("SkinRewardToPlayed", 0), -1);
    EXPECT_EQ(Prefs::GetInt("LastSkinRewardLevel", -1), 8);
    EXPECT_EQ(ads->LastRewardVideoLevel, 7);
    EXPECT_EQ(CountOf(Progressions(), "Complete:train_get:free:7"), 1);
    EXPECT_EQ(CountOf(Progressions(), "Complete:train_get:rewardVideo:7"), 0);
    EXPECT_EQ(CountOf(Progressions(), "Complete:SkinGet_page:7"), 1);
    EXPECT_TRUE(Events("resource").empty()) << "no video was watched";
    EXPECT_FALSE(AdRequested());
    EXPECT_FALSE(popupRef) << "the popup closes";
    EXPECT_TRUE(SingleScreens::IsOpen("SuccScreen"));
}
