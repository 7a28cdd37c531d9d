// The fail popup, its count-down and revive routines, and its two result widgets.
#include <gtest/gtest.h>

#include "game/ui/FailScreen.h"
#include "game/ui/ProgressUI.h"
#include "game/ui/ResultScoreUI.h"
#include "tests/game/ui/screens_fixture.h"

using namespace rf;
using rf::test::ScreensTest;

namespace {

// Exercises the fail popup and its two result widgets on a popup wired by hand. SetUp points the
// screen manager's failure template at BuildFail, so showing the fail UI runs the builder, which
// stores raw pointers to the newest popup and its widgets. Tests then step frames and read labels,
// visibility, progression events and the flow's state. Starting a level closes the popup, so a
// test that looks at it afterwards has to hold a Ref or have the popup built again.
class FailScreenTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The builder captures this and writes into the fixture that registered it. GoogleTest
        // makes a new fixture object for each test, so the registration has to be repeated in
        // SetUp.
        Templates::Register("test/FailScreen", [this](SceneObject* parent) { return BuildFail(parent); });
        ui->FailureScreenTemplate.name = "test/FailScreen";
    }

    SceneObject* BuildFail(SceneObject* parent) {
        SceneObject* o = InactiveRoot("FailScreen", parent);
        fail = o->AddComponent<FailScreen>();
        // Copied while the root is still inactive, so the popup already knows its kind when it
        // wakes. Changing isArrive later affects just the next popup built.
        fail->IsArrive = isArrive;
        SceneObject* np = Child("NodeProgress", o);
        progress = np->AddComponent<ProgressUI>();
        // The braced list compiles only while the six fields share one type. The labels can also
        // share one object name because the tests reach them through the fields.
        for (auto* field : {&progress->CurrLevelNum1, &progress->CurrLevelNum2, &progress->NextLevelNum1,
                            &progress->NextLevelNum2, &progress->CompletedText, &progress->CleardText})
            *field = AddText("Label", np);
        progress->ProgressBar = AddPicture("ProgressBar", np);
        fail->Progress = progress;
        fail->NodeProgress = np;
        SceneObject* ns = Child("NodeScore", o);
        score = ns->AddComponent<ResultScoreUI>();
        score->ScoreText = AddText("ScoreText", ns);
        score->BestScoreText = AddText("BestScoreText", ns);
        score->NewRecord = Child("NewRecord", ns);
        fail->ResultScoreUi.emplace_back(score);
        fail->NodeScore = ns;
        fail->ArriveUI = Child("ArriveUI", o);
        fail->NoArriveUI = Child("NoArriveUI", o);
        fail->BtnRestart = Child("BtnRestart", o);
        fail->NetworkFail = Child("NetworkFail", o);
        // The three revive parts start hidden while BtnRestart and NetworkFail start shown. The
        // count-down test expects both groups reversed, so it passes only if the screen itself
        // switches them.
        fail->BtnRevive = Child("BtnRevive", o, false);
        fail->BtnNoThanks = Child("BtnNoThanks", o, false);
        fail->NodeCountdown = Child("NodeCountdown", o, false);
        fail->CountdownText = AddText("CountdownText", fail->NodeCountdown.Get());
        fail->CountdownProgress = AddPicture("CountdownProgress", fail->NodeCountdown.Get());
        o->SetActive(true);
        return o;
    }

    // Level first, popup second: PlayLevel stores the level number and closes what was open, and
    // the popup is then built for that level. A failed ASSERT here returns from Open alone, not
    // from the test that called it.
    void Open(int level) {
        PlayLevel(level);
        ui->ShowFailUI();
        Frames(1);
        ASSERT_TRUE(fail);
    }
    static bool Shown(const Ref<SceneObject>& o) { return o->activeSelf(); }

    bool isArrive = false;
    FailScreen* fail = nullptr;
    ProgressUI* progress = nullptr;
    ResultScoreUI* score = nullptr;
};

}  // namespace

TEST_F(FailScreenTest, OpensWithTheHeaderAndGroupOfItsKind) {
    for (bool arrive : {false, true}) {
        SCOPED_TRACE(arrive ? "reached the goal" : "did not reach it");
        isArrive = arrive;
        Open(3);
        // Header and group are checked in opposite pairs, so a popup that leaves both visible
        // fails in either pass.
        EXPECT_EQ(Shown(fail->ArriveUI), arrive);
        EXPECT_EQ(Shown(fail->NodeScore), arrive);
        EXPECT_EQ(Shown(fail->NoArriveUI), !arrive);
        EXPECT_EQ(Shown(fail->NodeProgress), !arrive);
        EXPECT_EQ(progress->CurrLevelNum1->text, "3");
        EXPECT_EQ(progress->NextLevelNum2->text, "4");
        EXPECT_EQ(progress->CompletedText->text, "0% completed");
        PlayLevel(3);  // closes it
    }
}

TEST_F(FailScreenTest, CountDownOffersTheReviveForFiveSecondsOfGameTime) {
    Open(4);
    fail->Show(true);
    // Read before any frame is stepped, so Show has to set the number and the full bar within the
    // call itself.
    EXPECT_EQ(fail->CountdownText->text, "5");
    EXPECT_EQ(fail->CountdownProgress->fillAmount(), 1);
    EXPECT_TRUE(Shown(fail->BtnRevive));
    EXPECT_TRUE(Shown(fail->NodeCountdown));
    EXPECT_FALSE(Shown(fail->BtnRestart));
    EXPECT_FALSE(Shown(fail->NetworkFail));

    std::vector<std::string> numbers{fail->CountdownText->text};
    bool noThanksBefore2s = false;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Frames(1);
        // Stores a number only when it differs from the last one, so 240 frames shrink to the
        // order in which the numbers appeared, and a skipped or repeated number would show.
        if (numbers.back() != fail->CountdownText->text) numbers.push_back(fail->CountdownText->text);
        // Two seconds are 120 frames. Checking only the first 115 leaves five frames of room for
        // start-up and rounding.
        if (frame < 115 && Shown(fail->BtnNoThanks)) noThanksBefore2s = true;
    }
    EXPECT_FALSE(noThanksBefore2s);
    EXPECT_TRUE(Shown(fail->BtnNoThanks));
    EXPECT_EQ(numbers, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    // Four of the five seconds are gone, so 1/5 of the bar is left. The tolerance of 0.02 stands
    // for 0.1 s, or six frames.
    EXPECT_NEAR(fail->CountdownProgress->fillAmount(), 0.2f, 0.02f);

    Time::timeScale = 0;  // game time stands still: so does the count-down
    // Longer than the one second left, so a count-down running on real time would have ended here.
    Seconds(5);
    EXPECT_TRUE(fail->IsCountingDown());
    Time::timeScale = 1;
    Seconds(1.1f);
    EXPECT_FALSE(fail->IsCountingDown());
    EXPECT_TRUE(Shown(fail->BtnRestart)) << "the restart button replaces the revive";
    EXPECT_FALSE(Shown(fail->BtnRevive));
    EXPECT_FALSE(Shown(fail->NodeCountdown));
    EXPECT_FALSE(Shown(fail->BtnNoThanks));
}

TEST_F(FailScreenTest, NoThanksStopsTheCountDownAndRestartsBehindAnInterstitial) {
    env->ruler = 1;  // the pacing allows an interstitial from level 3 on
    Open(5);
    fail->Show(true);
    // Past the two-second mark, so BtnNoThanks is on screen and its hiding can be seen, yet before
    // the fifth second, so the count-down is still there to be stopped.
    Seconds(3);
    Ref<FailScreen> popupRef(fail);
    LogCapture log;
    fail->ClickNoThanks();
    EXPECT_FALSE(fail->IsCountingDown());
    EXPECT_FALSE(Shown(fail->BtnNoThanks));
    EXPECT_EQ(CountOf(Progressions(), "Fail:Continue_get:no:5"), 1);
    EXPECT_TRUE(log.Contains("Play ads"));
    Frames(1);
    EXPECT_FALSE(popupRef) << "the level restarts at once, without waiting for the ad";
    EXPECT_EQ(flow->GameState, GameState::Gaming);
    // The network has held its request through the restart. Answering now shows that the replay
    // event is still sent after the popup that asked for the ad is gone.
    AnswerAd(true, false);
    EXPECT_EQ(CountOf(Progressions(), "Fail:ReplayPage2:replay:5"), 1);
}

TEST_F(FailScreenTest, RestartShowsAnInterstitialOnlyWhenThePacingAllows) {
    for (int ruler : {0, 1}) {
        SCOPED_TRACE(ruler);
        env->ruler = ruler;
        // Levels 6 and 7 give the two passes different event names, so neither can count the
        // other's events.
        Open(6 + ruler);
        flow->SetScore(3);
        fail->ClickRestart();
        EXPECT_EQ(flow->Score(), 0);
        EXPECT_EQ(AdRequested(), ruler == 1);
        // An answer without an ad makes the zero below cover a request that failed as well as one
        // that was not made.
        if (ruler == 1) AnswerAd(false, false);
        EXPECT_EQ(CountOf(Progressions(), "Fail:ReplayPage2:replay:" + std::to_string(6 + ruler)), 0)
            << "reported only for an ad obtained";
    }
}

TEST_F(FailScreenTest, ReviveRoutinesWaitInRealTimeThenReviveOrRestartWithoutAds) {
    // Pacing would allow an interstitial, so its absence after the failed revive comes from that
    // path and not from the pacing.
    env->ruler = 1;
    Open(8);
    Time::timeScale = 0;
    flow->GameState = GameState::Result;
    fail->StartReviveDelay();
    // The two waits bracket the delay: nothing has happened at 0.05 s, and the revive is done by
    // 0.15 s, all with game time at zero.
    Seconds(0.05f);
    EXPECT_TRUE(Events("resource").empty());
    Seconds(0.1f);
    EXPECT_EQ(CountOf(Progressions(), "Fail:ContinueGet_page:life_video:8"), 1);
    ASSERT_EQ(Events("resource").size(), 1u);
    EXPECT_EQ(Events("resource")[0]["currency"], "life");
    EXPECT_EQ(flow->GameState, GameState::Gaming) << "back into the same level";

    Time::timeScale = 1;
    ui->ShowFailUI();
    Frames(1);
    Ref<FailScreen> popupRef(fail);
    fail->StartReviveFailDelay();
    Seconds(0.2f);
    EXPECT_FALSE(popupRef);
    EXPECT_FALSE(AdRequested()) << "this restart shows no interstitial";

    // The old pointer refers to a destroyed popup. Clearing it means that a builder that did not
    // run would leave null here and not a stale address.
    fail = nullptr;
    ui->ShowFailUI();
    Frames(1);
    fail->ClickVideoRevive();
    EXPECT_EQ(CountOf(Progressions(), "Fail:Continue_get:video:8"), 1);
    EXPECT_FALSE(fail->IsCountingDown());
}

TEST_F(FailScreenTest, ProgressWidgetShowsHowFarTheAttemptGot) {
    Open(12);
    progress->ProgressBarRange = {0.2f, 0.8f};
    // The fraction is held to 0..1 and then mapped onto the range: 0.5 gives 0.2 + 0.5 * 0.6 =
    // 0.5, while 1.5 ends at 0.8 and -1 at 0.2.
    const std::pair<float, float> fills[] = {{0, 0.2f}, {0.5f, 0.5f}, {1, 0.8f}, {1.5f, 0.8f}, {-1, 0.2f}};
    for (auto [fraction, fill] : fills) {
        progress->SetProgresss(fraction);
        EXPECT_NEAR(progress->ProgressBar->fillAmount(), fill, 1e-5f) << fraction;
    }

    // The percentage is cut, not rounded: 37.9 shows as 37, where rounding would give 38.
    flow->SetProgress(0.379f);
    progress->RefreshResultUI(false);
    EXPECT_EQ(progress->CompletedText->text, "37% completed");
    EXPECT_TRUE(progress->CompletedText->gameObject().activeSelf());
    EXPECT_FALSE(progress->CleardText->gameObject().activeSelf());
    progress->RefreshResultUI(true);
    EXPECT_EQ(progress->CleardText->text, "Level 12 cleared!");
    EXPECT_TRUE(progress->CleardText->gameObject().activeSelf());
    EXPECT_FALSE(progress->CompletedText->gameObject().activeSelf());
    // Together with the opening test this covers all four labels: both labels of a pair hold the
    // whole number, not one digit each.
    EXPECT_EQ(progress->CurrLevelNum2->text, "12");
    EXPECT_EQ(progress->NextLevelNum1->text, "13");
}

TEST_F(FailScreenTest, ScoreWidgetMarksANewBestScore) {
    Open(2);
    Game::User().BestScore.SetValue(40);
    // The record pass comes first, so the second one also proves that a widget already showing the
    // mark takes it down again. The best-score text is filled in both passes, even while its label
    // is hidden.
    for (bool record : {true, false}) {
        flow->IsNewRecord = record;
        score->Refresh();
        EXPECT_EQ(score->NewRecord->activeSelf(), record);
        EXPECT_EQ(score->BestScoreText->gameObject().activeSelf(), !record);
        EXPECT_EQ(score->BestScoreText->text, "Best score: 40");
        EXPECT_EQ(score->ScoreText->text, "0");
    }
}
