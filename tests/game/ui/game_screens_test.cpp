// The home, in-game, pause and settings screens and the stand-alone switches.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "game/framework/AnimationEvent.h"
#include "game/ui/GameScreen.h"
#include "game/ui/GuideScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/PausedScreen.h"
#include "game/ui/SettingScreen.h"
#include "game/ui/SoundButton.h"
#include "game/ui/VibratorButton.h"
#include "tests/game/ui/screens_fixture.h"

using namespace rf;
using rf::test::ScreensTest;

namespace {

// Checks that taps on the menus reach the stored flags, the listener volume, game time and the
// play state, and that pictures and animators follow. Screens are wired while inactive, then
// opened through the screen manager or activated directly, and taps arrive through a button or by
// calling the handler. The sound and vibration switches share one stored profile, which the tests
// read back after each tap. Clips made here carry a length and, where asked, an event at their
// end, which the home panel's test uses as its finish signal.
AnimationClipPtr Clip(const std::string& name, float seconds, const char* endEvent = nullptr) {
    auto clip = AnimationClip::Create(name, seconds);
    if (endEvent) clip->AddEvent(seconds, endEvent);
    return clip;
}

// Both switches get the same two state names, so GetCurrentStateName tells a test which side was
// played last.
Animator* SwitchAnimator(SceneObject* o) {
    auto* a = o->AddComponent<Animator>();
    a->AddState("On", Clip("On", 0.2f));
    a->AddState("Off", Clip("Off", 0.2f));
    return a;
}

class GameScreensTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        Templates::Register("test/SettingScreen", [this](SceneObject* parent) { return BuildSettings(parent); });
        // Stores no pointer, unlike the settings builder, because the tests reach this popup
        // through PausedScreen::Instance.
        Templates::Register("test/PausedScreen", [this](SceneObject* parent) {
            SceneObject* o = InactiveRoot("PausedScreen", parent);
            o->AddComponent<Image>();
            o->AddComponent<PausedScreen>();
            o->SetActive(true);
            return o;
        });
        ui->SettingScreenTemplate.name = "test/SettingScreen";
        ui->PausedScreenTemplate.name = "test/PausedScreen";
    }

    SceneObject* BuildSettings(SceneObject* parent) {
        SceneObject* o = InactiveRoot("SettingScreen", parent);
        settings = o->AddComponent<SettingScreen>();
        SceneObject* sound = Child("BtnSound", o);
        settings->SoundImage = sound->AddComponent<Image>();
        // The Ref ties the click to the screen built here, even after the settings member points
        // at a newer one, and the check turns a click on a destroyed screen into nothing.
        sound->AddComponent<Button>()->onClick.AddListener([s = Ref<SettingScreen>(settings)] {
            if (s) s->OnClickSoundButton();
        });
        settings->SoundAnim = SwitchAnimator(sound);
        settings->SoundOnSprite = "sound_on";
        settings->SoundOffSprite = "sound_off";
        // This object gets no Button, so the tests call the vibration handler directly. The sound
        // switch above is the one driven by a real click.
        SceneObject* vibrate = Child("BtnVibrator", o);
        settings->VibratorImage = vibrate->AddComponent<Image>();
        settings->VibratorAnim = SwitchAnimator(vibrate);
        settings->VibratorOnSprite = "vibrate_on";
        settings->VibratorOffSprite = "vibrate_off";
        o->SetActive(true);
        return o;
    }

    GameScreen* BuildGameScreen() {
        SceneObject* o = InactiveRoot("GameScreen", &canvas->gameObject());
        auto* screen = o->AddComponent<GameScreen>();
        screen->LevelText = AddText("LevelText", o);
        // Both buttons start hidden, so whichever one a test finds shown was brought up by the
        // screen.
        screen->BtnStart = Child("BtnStart", o, false);
        SceneObject* reset = Child("BtnResset", o, false);
        auto* retry = reset->AddComponent<Animator>();
        retry->AddState("Idle", Clip("Idle", 0));
        retry->AddState("Retry", Clip("Retry", 0.4f));
        screen->BtnResset = retry;
        o->SetActive(true);
        ui->GameScreen_ = screen;
        Ref<GameScreen> ref(screen);
        // The link is a global slot that outlives the screen. The fixture's TearDown destroys the
        // world before it clears the links, and the Ref keeps a call in between from reaching a
        // dead screen.
        PlayLinks::Get().GameScreenOnGameStart = [ref] {
            if (ref) ref->OnGameStart();
        };
        return screen;
    }

    SettingScreen* settings = nullptr;
};

}  // namespace

TEST_F(GameScreensTest, FreshInstallSettingsSilenceTheGameUntilSoundIsSwitchedOn) {
    ui->ShowSettingScreen();
    Frames(1);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->VibratorImage->sprite, "vibrate_on");
    EXPECT_EQ(settings->SoundImage->sprite, "sound_off");
    // SetUp left the volume at 1, so 0 here shows that opening the settings applied the stored
    // sound flag. On a new profile sound is off and vibration is on.
    EXPECT_EQ(AudioListener::volume, 0);
    EXPECT_EQ(settings->SoundAnim->GetCurrentStateName(), "Off");

    settings->SoundImage->gameObject().GetComponent<Button>()->Click();
    EXPECT_EQ(AudioListener::volume, 1);
    // The default of -1 is neither flag value, so a key that was not written fails the check and
    // cannot pass for "off".
    EXPECT_EQ(Prefs::GetInt("SoundEnable", -1), 1);
    EXPECT_EQ(settings->SoundImage->sprite, "sound_on");
    EXPECT_EQ(settings->SoundAnim->GetCurrentStateName(), "On");
    EXPECT_EQ(CountOf(DesignIds(), "homepage:set:sound"), 1);

    settings->OnClickVibratorButton();
    EXPECT_EQ(Prefs::GetInt("VibratorEnable", -1), 0);
    EXPECT_EQ(settings->VibratorImage->sprite, "vibrate_off");
    EXPECT_EQ(CountOf(DesignIds(), "homepage:set:vibrate"), 1);
}

TEST_F(GameScreensTest, SoundToggleActsOnlyOnAFullOrSilentVolume) {
    ui->ShowSettingScreen();
    Frames(1);
    struct Case {
        float volume;
        bool storedBefore;
        float volumeAfter;
        bool storedAfter;
    };
    // The switch reads the volume: 0 turns sound on, 1 off; in between the flag stays and the
    // refresh puts the volume back in step with it.
    const Case cases[] = {{0, false, 1, true}, {1, true, 0, false}, {0.5f, true, 1, true}, {0.5f, false, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        Game::User().SoundEnable.SetValue(c.storedBefore);
        // Set after the flag, so the toggle meets exactly the volume in the table, whatever
        // storing the flag may do to it.
        AudioListener::volume = c.volume;
        settings->ToggleSound();
        EXPECT_EQ(AudioListener::volume, c.volumeAfter);
        EXPECT_EQ(Game::User().SoundEnable.Value(), c.storedAfter);
    }
    // All four taps are reported, including the two at half volume that left the flag as it was.
    EXPECT_EQ(CountOf(DesignIds(), "homepage:set:sound"), 4);
}

TEST_F(GameScreensTest, SettingsAndPauseFreezeGameTimeAndClosingRestoresIt) {
    ui->ShowSettingScreen();
    Frames(1);
    EXPECT_EQ(Time::timeScale, 0);
    // Kept for an exact comparison: with the scale at 0, sixty frames must add nothing to game
    // time.
    float before = Time::time;
    Seconds(1);
    EXPECT_EQ(Time::time, before);  // game-time waits stand still

    ui->ShowPausedScreen();
    Frames(1);
    ASSERT_TRUE(PausedScreen::Instance);
    // Two popups are open, yet closing one sets the scale straight to 1. Time is not held by a
    // count of open popups.
    settings->OnClickClose();
    Frames(1);
    EXPECT_EQ(Time::timeScale, 1) << "closing the settings restores time even with a pause popup open";

    // The pause popup closes on a click anywhere on it and restores time too.
    Time::timeScale = 0;
    PointerEventData click;
    PausedScreen::Instance->OnPointerClick(click);
    Frames(1);
    EXPECT_FALSE(PausedScreen::Instance);
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(GameScreensTest, FirstLevelOffersStartAndLaterLevelsTheResetButton) {
    GameScreen* screen = BuildGameScreen();
    EXPECT_EQ(screen->LevelText->text, "1");
    // What matters is the start, not the level number: level 4 is the first start this screen sees
    // and offers BtnStart, while level 5, played after the press, goes straight to the reset
    // button.
    PlayLevel(4);
    EXPECT_TRUE(screen->BtnStart->activeSelf());
    EXPECT_FALSE(screen->BtnResset->gameObject().activeSelf());
    EXPECT_EQ(screen->LevelText->text, "4");

    screen->OnClickStart();  // starts the level again, without the start pose
    EXPECT_FALSE(screen->BtnStart->activeSelf());
    EXPECT_TRUE(screen->BtnResset->gameObject().activeSelf());
    Frames(1);
    PlayLevel(5);
    EXPECT_FALSE(screen->BtnStart->activeSelf());
    EXPECT_TRUE(screen->BtnResset->gameObject().activeSelf());
    EXPECT_EQ(screen->LevelText->text, "5");
}

TEST_F(GameScreensTest, EachResetIsReportedCountedAndReplaysTheLevel) {
    GameScreen* screen = BuildGameScreen();
    PlayLevel(7);
    // Created after the level has started, so the count below holds only lines logged by the two
    // resets.
    LogCapture log;
    screen->OnClickReset();
    // No frame passes between the presses, so each has to count and report within its own call.
    // ResetCount reaching 2 also shows that replaying the level does not clear it.
    screen->OnClickReset();
    EXPECT_EQ(flow->ResetCount, 2);
    EXPECT_EQ(CountOf(Progressions(), "Complete:continuePage:replay:7"), 2);
    EXPECT_EQ(log.Count("reset game"), 2);
    EXPECT_EQ(screen->BtnResset->GetCurrentStateName(), "Retry");
    // AdRequested steps up to three frames before it answers no, so a request that arrives late
    // would be caught too.
    EXPECT_FALSE(AdRequested()) << "no interstitial on reset";

    screen->OnClickSkin();
    EXPECT_EQ(CountOf(DesignIds(), "homepage:shop"), 1);
    EXPECT_TRUE(ui->OpenPopupNames().empty()) << "the skin button opens nothing";
}

TEST_F(GameScreensTest, HomeSettingsPanelIgnoresTapsWhileItAnimates) {
    SceneObject* o = InactiveRoot("MainScreen", &canvas->gameObject());
    auto* home = o->AddComponent<MainScreen>();
    SceneObject* panel = Child("SettingPanel", o);
    auto* animator = panel->AddComponent<Animator>();
    // The end event is sent at 0.25 s to the AnimationEvent on the same object. Until it comes the
    // panel counts as animating and drops taps.
    animator->AddState("Close", Clip("Close", 0.25f, "OnAnimFinished"));
    animator->AddState("Open", Clip("Open", 0.25f, "OnAnimFinished"));
    home->SettingAnimator = animator;
    home->SettingAnimEvent = panel->AddComponent<AnimationEvent>();
    o->SetActive(true);
    EXPECT_TRUE(home->IsSettingClosed());

    home->ClickSetting();
    home->ClickSetting();  // ignored: the panel is still opening
    EXPECT_FALSE(home->IsSettingClosed());
    EXPECT_EQ(animator->GetCurrentStateName(), "Open");
    // Runs past the 0.25 s clip, so its end event has fired and the next tap is accepted.
    Seconds(0.3f);
    EXPECT_FALSE(home->IsSettingAnimating());
    home->ClickSetting();
    // The closed state flips at the tap itself, while the Close clip has yet to play.
    EXPECT_TRUE(home->IsSettingClosed());
    EXPECT_EQ(animator->GetCurrentStateName(), "Close");

    // Hiding the screen folds the panel away at once.
    o->SetActive(false);
    // No frame has passed since the Close tap, so the cleared animating flag and the animator
    // standing at its end come from hiding the screen, not from the clip playing out. A flag left
    // set would make the panel ignore taps when the screen is shown again.
    EXPECT_TRUE(home->IsSettingClosed());
    EXPECT_FALSE(home->IsSettingAnimating());
    EXPECT_EQ(animator->normalizedTime(), 1);
}

TEST_F(GameScreensTest, PressOnTheHomeScreenStartsPlay) {
    SceneObject* o = InactiveRoot("MainScreen", &canvas->gameObject());
    auto* home = o->AddComponent<MainScreen>();
    o->SetActive(true);
    // The manager needs this reference to hide the home screen when play begins.
    ui->MainScreen_ = home;
    // The fixture has already entered play, so the state is set back by hand. Otherwise the check
    // for Gaming would pass without the press.
    flow->GameState = GameState::Hall;
    PointerEventData press;
    home->OnPointerDown(press);
    EXPECT_EQ(flow->GameState, GameState::Gaming);
    EXPECT_FALSE(o->activeSelf()) << "entering play hides the home screen";
    EXPECT_FALSE(home->NeedClickToStart);
}

TEST_F(GameScreensTest, StandAloneSwitchesFlipTheirFlagsAndPictures) {
    SceneObject* sound = Child("SoundButton", &canvas->gameObject(), false);
    auto* soundButton = sound->AddComponent<SoundButton>();
    soundButton->img = sound->AddComponent<Image>();
    soundButton->onSprite = "on";
    soundButton->offSprite = "off";
    // No listener is added here, so the clicks below work only if the switch subscribes to the
    // Button on its own object. Both objects stay inactive until picture, sprites and button are
    // in place.
    sound->AddComponent<Button>();
    SceneObject* vibrate = Child("VibratorButton", &canvas->gameObject(), false);
    auto* vibrateButton = vibrate->AddComponent<VibratorButton>();
    vibrateButton->img = vibrate->AddComponent<Image>();
    vibrateButton->onSprite = "on";
    vibrateButton->offSprite = "off";
    vibrate->AddComponent<Button>();
    sound->SetActive(true);
    vibrate->SetActive(true);
    Frames(1);
    // SetUp left the volume at 1, so silence here is the switch's doing, with no tap yet.
    EXPECT_EQ(AudioListener::volume, 0) << "showing a sound switch applies the stored flag";
    EXPECT_EQ(soundButton->img->sprite, "off");
    EXPECT_EQ(vibrateButton->img->sprite, "on");

    sound->GetComponent<Button>()->Click();
    vibrate->GetComponent<Button>()->Click();
    EXPECT_EQ(AudioListener::volume, 1);
    EXPECT_EQ(Prefs::GetInt("SoundEnable", -1), 1);
    EXPECT_EQ(soundButton->img->sprite, "on");
    EXPECT_EQ(Prefs::GetInt("VibratorEnable", -1), 0);
    EXPECT_EQ(vibrateButton->img->sprite, "off");
    EXPECT_EQ(CountOf(DesignIds(), "homepage:set:sound"), 0) << "the stand-alone switches send no analytics";
    EXPECT_EQ(CountOf(DesignIds(), "homepage:set:vibrate"), 0);
}

TEST(GuideScreenTest, PosConvertsDesignPointsToTheCanvas) {
    // Each axis has its own scale: x times 720/1242 and y times 1280/2688. The far corner
    // therefore lands on 720 by 1280, and half the width with a quarter of the height gives (360,
    // 320).
    EXPECT_EQ(GuideScreen::Pos(1242, 2688), Vec2(720, 1280));
    EXPECT_EQ(GuideScreen::Pos(621, 672), Vec2(360, 320));
}
