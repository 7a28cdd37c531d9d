// The popups: settings, pause, success (with the coin flight), fail, revive,
// train-look reward and the score tip.
#include <cmath>

#include "content/look/palette.h"
#include "content/look/sprites.h"
#include "content/look/themes.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTemplates.h"
#include "engine/animation/animator.h"
#include "game/ui/CoinFly.h"
#include "game/ui/FailScreen.h"
#include "game/ui/HomeButtons.h"
#include "game/ui/PausedScreen.h"
#include "game/ui/ProgressUI.h"
#include "game/ui/ResultScoreUI.h"
#include "game/ui/ReviveScreen.h"
#include "game/ui/SettingScreen.h"
#include "game/ui/SkinReward.h"
#include "game/ui/SuccScreen.h"
#include "game/ui/VideoButton.h"

namespace rf::content::ui {
namespace {
// The burst clip spaces the coins by the number of children it finds, so this count can change
// without touching the clip. An even count keeps long and short rays alternating all the way
// round.
constexpr int kBurstCoins = 10;
constexpr float kBurstSeconds = 0.6f;
// The reach of the even coins, in canvas units; the odd ones stop at three quarters of it, 97.5.
constexpr float kBurstRadius = 130;

// A popup root: full screen, built inactive so its fields are wired before it wakes.
SceneObject* PopupRoot(const std::string& name, SceneObject* parent) {
    RectTransform* root = Stretch(name, parent);
    // A builder that starts here has to end with SetActive(true) on the root, after its last field
    // is set; otherwise the popup stays hidden and its components don't wake.
    root->gameObject().SetActive(false);
    return &root->gameObject();
}

// Shrunk to fit a screen too short for it (a phone on its side).
SceneObject* Window(SceneObject* root, Vec2 size, Vec2 offset = {0, 0}) {
    // The popup's content is parented to this window and not to the root, so positions count from
    // the window's edges and the fitting scales the content with it.
    SceneObject* window = &Panel("Window", root, anchor::Center, offset, size, palette::Paper, 36)->gameObject();
    window->AddComponent<FitInParent>();
    return window;
}

// `width`: narrower where a close button stands in the window's corner, so the two stay clear.
Text* Title(SceneObject* window, float y, const std::string& text, float width = 520) {
    // `y` is the title's middle measured from the window's top edge, so it is negative. The Text
    // is returned for callers that move it on a phone on its side.
    return Label("Title", window, anchor::Top, {0, y}, {width, 70}, text, 52, palette::Ink, true);
}

// A switch picture with a small bounce for each change.
Button* Switch(const std::string& name, SceneObject* row, Animator** animOut, Image** imageOut) {
    // 88 units tall (44 CSS pixels on a 360-pixel phone), the switch picture's 2:1 kept.
    RectTransform* rt = Node(name, row, anchor::Right, {-100, 0}, {176, 88});
    // The picture starts as "on" whatever the setting is; the caller gives the screen the image
    // and both sprite names so that it can show the real state.
    Image* image = AddImage(rt, palette::White, "ui/switch_on");
    auto* button = rt->gameObject().AddComponent<Button>();
    auto* anim = rt->gameObject().AddComponent<Animator>();
    anim->AddState("Idle", IdleClip());
    // On and Off play the same pop and differ only in the state's name. Neither changes the
    // picture, which is a matter of the image handed out below.
    anim->AddState("On", PopClip("On", 0.2f, 0.08f));
    anim->AddState("Off", PopClip("Off", 0.2f, 0.08f));
    *animOut = anim;
    *imageOut = image;
    // The button has no listener yet: each caller adds its own click handler.
    return button;
}

// Makes the left part of a row and returns the row, so that Switch can hang its button on the
// right end. In the 480 units the icon takes 8 to 72, the caption 80 to 260 and the switch 292 to
// 468; a caption wider than 180 would come close to the switch.
SceneObject* SettingRow(SceneObject* window, const std::string& name, float y, const std::string& caption,
                        const std::string& iconSprite) {
    RectTransform* row = Node(name, window, anchor::Top, {0, y}, {480, 100});
    Icon("Icon", &row->gameObject(), anchor::Left, {40, 0}, {64, 64}, iconSprite, palette::Ink);
    Label("Caption", &row->gameObject(), anchor::Left, {170, 0}, {180, 60}, caption, 38, palette::Ink, false,
          TextAnchor::MiddleLeft);
    return &row->gameObject();
}

// Coins burst outward from the flight's centre, each on its own ray.
AnimationClipPtr CoinBurstClip() {
    auto clip = AnimationClip::Create("CoinFly", kBurstSeconds);
    // Each position is worked out from `t` alone and nothing is carried between samples, so a
    // replay starts again from the centre whatever state the last flight left.
    clip->sampler = [](SceneObject& o, float t) {
        // k runs from 0 to 1 over the first 0.42 s, and the clamp then holds the coins at their
        // final radius for the rest of the clip.
        float k = std::clamp(t / (kBurstSeconds * 0.7f), 0.f, 1.f);
        // Quick at first and slowing to a stop: at k = 0.5 the coins have already covered 0.75 of
        // their way.
        float ease = 1 - (1 - k) * (1 - k);
        const auto& coins = o.Children();
        // Every child of the animated object is moved as a coin, so nothing else may be parented
        // there. With no children the loop doesn't run, and the division by the count is never
        // reached.
        for (size_t i = 0; i < coins.size(); ++i) {
            // A full turn split evenly, 36 degrees apart for ten coins. The 0.3 radians turn the
            // whole star by about 17 degrees, so no coin flies exactly along the horizontal axis.
            float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(coins.size()) + 0.3f;
            float r = kBurstRadius * ease * (i % 2 == 0 ? 1.f : 0.75f);
            coins[i]->transform().localPosition = {r * std::cos(angle), r * std::sin(angle), 0};
            // Alpha is set back to full on each sample, so coins that were faded after one flight
            // show again in the next. A child without an Image is still moved.
            if (auto* picture = coins[i]->GetComponent<Image>()) picture->color.a = 1;
        }
    };
    // Fired at the very end, once the coins have come to rest. The handler is named by a string,
    // so renaming it elsewhere gives no compile error here.
    clip->AddEvent(kBurstSeconds, "OnCoinFlyAnimEnd");
    return clip;
}

// A button label with a coin beside the amount: "[coin] 15".
Text* CoinAmount(SceneObject* button, Vec2 offset, int fontSize) {
    // The coin covers offset.x - 75 to offset.x - 25, and the amount's box begins exactly there.
    // With the text aligned left, more digits grow to the right and the coin stays where it is.
    Icon("Coin", button, anchor::Center, {offset.x - 50, offset.y}, {50, 50}, "ui/coin");
    return Label("Amount", button, anchor::Center, {offset.x + 30, offset.y}, {110, 60}, "0", fontSize,
                 palette::White, true, TextAnchor::MiddleLeft);
}
}  // namespace

// Builds two switch rows, two shortcuts and a close button. The rows are 100 tall and their
// middles 120 apart, which leaves a gap of 20 between them.
SceneObject* BuildSettingScreen(SceneObject* parent) {
    SceneObject* o = PopupRoot("SettingScreen", parent);
    auto* screen = o->AddComponent<SettingScreen>();
    Shade(o);
    SceneObject* window = Window(o, {560, 540});
    // In the 560-wide window a 360-wide title ends at 460, and the close button starts at 466. The
    // default width of 520 would run to 540, under the button.
    Title(window, -65, "SETTINGS", 360);

    // Both rows share these two variables, so the sound row's values must be copied to the screen
    // before the second Switch call overwrites them.
    Animator* anim = nullptr;
    Image* image = nullptr;
    SceneObject* soundRow = SettingRow(window, "SoundRow", -175, "Sound", "ui/icon_sound_on");
    Button* sound = Switch("BtnSound", soundRow, &anim, &image);
    sound->onClick.AddListener(Call(screen, &SettingScreen::OnClickSoundButton));
    screen->SoundAnim = anim;
    screen->SoundImage = image;
    screen->SoundOnSprite = "ui/switch_on";
    screen->SoundOffSprite = "ui/switch_off";

    SceneObject* vibrateRow = SettingRow(window, "VibratorRow", -295, "Vibration", "ui/icon_vibrate_on");
    Button* vibrate = Switch("BtnVibrator", vibrateRow, &anim, &image);
    vibrate->onClick.AddListener(Call(screen, &SettingScreen::OnClickVibratorButton));
    screen->VibratorAnim = anim;
    screen->VibratorImage = image;
    screen->VibratorOnSprite = "ui/switch_on";
    screen->VibratorOffSprite = "ui/switch_off";

    // The daily and the level map from anywhere: the settings close first (they hold game time).
    Ref<SettingScreen> self(screen);
    MakeButton("BtnSettingsDaily", window, anchor::Bottom, {-125, 72}, {220, 88}, palette::Orange, "DAILY", 34,
               [self] {
                   // The handler holds a Ref and tests it at the press: if the screen is gone by
                   // then, the close is skipped and the daily still opens.
                   if (self) self->OnClickClose();
                   OpenDailyScreen();
               });
    MakeButton("BtnSettingsLevels", window, anchor::Bottom, {125, 72}, {220, 88}, palette::Blue, "LEVELS", 34,
               [self] {
                   if (self) self->OnClickClose();
                   OpenLevelsScreen();
               });

    IconButton("BtnClose", window, anchor::TopRight, {-50, -50}, 88, palette::Red, "ui/icon_close",
               Call(screen, &SettingScreen::OnClickClose));
    // Waking comes last, when the handlers, images and sprite names are all in place.
    o->SetActive(true);
    return o;
}

SceneObject* BuildPausedScreen(SceneObject* parent) {
    SceneObject* o = PopupRoot("PausedScreen", parent);
    Shade(o);  // the whole popup takes the click that closes it
    // This screen gets no fields wired: the popup is two labels on the shade, with no window and
    // no button of its own.
    o->AddComponent<PausedScreen>();
    Label("Title", o, anchor::Center, {0, 60}, {600, 110}, "PAUSED", 84, palette::White, true);
    Label("Hint", o, anchor::Center, {0, -50}, {600, 60}, "Tap anywhere to go on", 36, palette::White);
    o->SetActive(true);
    return o;
}

SceneObject* BuildSuccScreen(SceneObject* parent) {
    SceneObject* o = PopupRoot("SuccScreen", parent);
    auto* screen = o->AddComponent<SuccScreen>();
    Shade(o);
    // Upright the window stands 20 units above the middle; the landscape placement further down
    // puts it back at the centre.
    SceneObject* window = Window(o, {620, 860}, {0, 20});

    RectTransform* emoji = Node("Emoji", window, anchor::Top, {0, -110}, {160, 160});
    screen->Emoji = AddImage(emoji, palette::White, look::EmojiSprite(0));
    screen->Emoji->raycastTarget = false;
    screen->Emoji->preserveAspect = true;
    // The list keeps the sprites' own order, so index i in it is emoji i. The picture set above is
    // only a start value.
    for (int i = 0; i < look::kEmojiCount; ++i) screen->EmojiSprites.push_back(look::EmojiSprite(i));
    screen->SuccText =
        Label("SuccText", window, anchor::Top, {0, -245}, {560, 74}, "Great!", 60, palette::Ink, true);
    screen->SuccTexts = {"Great!", "Awesome!", "Perfect!", "Well done!", "Brilliant!", "Amazing!"};
    // The grade: the swipes made against the fewest that win.
    screen->SwipesText = Label("SwipesText", window, anchor::Top, {0, -302}, {560, 40}, "", 30, palette::Ink);

    // The coin covers 5 to 75 of the row's 300 units and the amount 110 to 290, aligned left, so
    // it stays beside the coin for one digit or several.
    RectTransform* reward = Node("CoinReward", window, anchor::Top, {0, -362}, {300, 80});
    Icon("Coin", &reward->gameObject(), anchor::Left, {40, 0}, {70, 70}, "ui/coin");
    screen->CoinText = Label("CoinText", &reward->gameObject(), anchor::Right, {-100, 0}, {180, 76}, "5", 60,
                             palette::GoldDark, true, TextAnchor::MiddleLeft);

    // The train-look progress.
    RectTransform* progress = Node("Reward_", window, anchor::Top, {0, -470}, {520, 120});
    Label("Caption", &progress->gameObject(), anchor::Top, {0, -20}, {520, 40}, "Next train look", 30,
          palette::Ink);
    // The back has the same place and size as the fill bar and is made first, so it shows through
    // where the fill hasn't reached. A change to one rectangle must be made to the other.
    Panel("BarBack", &progress->gameObject(), anchor::Bottom, {0, 34}, {440, 40}, palette::PaperEdge, 20)
        ->raycastTarget = false;
    RectTransform* bar = Node("RewardProgress", &progress->gameObject(), anchor::Bottom, {0, 34}, {440, 40});
    Image* fill = AddImage(bar, palette::Green);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = Image::OriginLeft;
    fill->raycastTarget = false;
    // Starts empty to agree with the "0%" text; a filled image left at full would show a complete
    // bar until the screen sets the real progress.
    fill->SetFillAmount(0);
    screen->RewardProgress = fill;
    // Made after the bar, so the percentage draws over the fill.
    screen->RewardProgressText = Label("RewardProgressText", &progress->gameObject(), anchor::Bottom, {0, 34},
                                       {200, 40}, "0%", 30, palette::White, true);
    screen->Reward_ = &progress->gameObject();
    // With 145 taken off, the upright window is 715 tall. The video button's top, 290 above the
    // bottom, is then 425 below the window's top, still clear of the coin row that ends at 402.
    // Check this sum again when moving the coins, the progress or the buttons.
    screen->RewardBand = 145;  // the panel's 120 and the 25 above it

    // The button's own caption stays empty, with size 0, because the video icon and the coin
    // amount below take its place.
    Button* video = MakeButton("BtnVideo", window, anchor::Bottom, {0, 230}, {440, 120}, palette::Orange, "",
                               0, Call(screen, &SuccScreen::ClickVideo));
    Icon("Video", &video->gameObject(), anchor::Left, {60, 0}, {64, 64}, "ui/icon_video");
    screen->CoinVideoText = CoinAmount(&video->gameObject(), {30, 0}, 52);
    auto* pulse = video->gameObject().AddComponent<Animator>();
    auto pulseClip = PopClip("Pulse", 0.9f, 0.06f, WrapMode::Loop);
    pulseClip->ambient = true;
    pulse->AddState("Pulse", pulseClip);
    screen->BtnVideoAnim = pulse;
    auto* videoReady = video->gameObject().AddComponent<VideoButton>();
    // The placement has to match the reward the button gives: coins here, and TrainReward on the
    // button of the train-look popup.
    videoReady->Placement = AdPlacement::CoinReward;
    videoReady->Button_ = video;
    screen->BtnVideo = &video->gameObject();

    Button* next = MakeButton("BtnNext", window, anchor::Bottom, {0, 90}, {300, 90}, palette::Green, "NEXT",
                              44, Call(screen, &SuccScreen::ClickNextLevel));
    screen->BtnNext = &next->gameObject();

    // On a phone on its side: two columns, the praise and the coins on the left, the look's
    // progress and the buttons on the right. As upright, the top items hang from the top and
    // the buttons stand on the bottom, so the window may lose the reward's band (HideReward).
    InLandscape(window, anchor::Center, {0, 0}, {1060, 600});
    // 265 is a quarter of the 1060-unit window, so each column is centred in its own half.
    InLandscape(emoji, anchor::Top, {-265, -120});
    InLandscape(screen->SuccText.Get(), anchor::Top, {-265, -255}, {500, 80});
    InLandscape(screen->SwipesText.Get(), anchor::Top, {-265, -315}, {500, 40});
    InLandscape(reward, anchor::Top, {-265, -395});
    // Narrowed from 520 to 480, which still holds the 440-unit bar inside it.
    InLandscape(progress, anchor::Top, {265, -100}, {480, 120});
    InLandscape(video, anchor::Bottom, {265, 215});
    InLandscape(next, anchor::Bottom, {265, 85});

    // The coin burst: the animator's object carries the flight, its children are the coins.
    RectTransform* flyRect = Node("FlyCoins", o, anchor::Center, {0, 0}, {10, 10});
    // The flight hangs on the popup's root and not on the window, so the window's fitting doesn't
    // scale it. It comes after the window, so the coins draw over it.
    auto* burst = flyRect->gameObject().AddComponent<Animator>();
    burst->AddState("CoinFly", CoinBurstClip());
    // The coins can be added after the clip, since the sampler reads the children only when it
    // plays. They lie on one spot at the centre until then.
    for (int i = 0; i < kBurstCoins; ++i)
        Icon("Coin" + std::to_string(i), &flyRect->gameObject(), anchor::Center, {0, 0}, {56, 56}, "ui/coin");
    auto* fly = flyRect->gameObject().AddComponent<CoinFly>();
    fly->FlyCoinsAnim = burst;
    screen->FlyCoins = fly;

    // The last child of the root and full screen, so while it is active it lies over the buttons
    // and takes their presses, though it is clear. It must start inactive or the popup couldn't be
    // used.
    Image* mask = AddImage(Stretch("TouchMask", o), palette::Clear);
    mask->gameObject().SetActive(false);
    screen->TouchMask = &mask->gameObject();

    o->SetActive(true);
    return o;
}

SceneObject* BuildFailScreen(SceneObject* parent) {
    SceneObject* o = PopupRoot("FailScreen", parent);
    auto* screen = o->AddComponent<FailScreen>();
    Shade(o);
    SceneObject* window = Window(o, {620, 880});
    // On a phone on its side: the title, the progress or score and the count-down on the left,
    // the buttons on the right.
    constexpr float kLeft = -270, kRight = 270;
    InLandscape(window, anchor::Center, {0, 0}, {1120, 640});

    // The two titles share one place and would overlap if shown together. Title() names both
    // "Title", so each is renamed to tell them apart in the scene.
    screen->ArriveUI = &Title(window, -70, "SO CLOSE!")->gameObject();
    screen->ArriveUI->name = "ArriveUI";
    screen->NoArriveUI = &Title(window, -70, "LEVEL FAILED")->gameObject();
    screen->NoArriveUI->name = "NoArriveUI";
    InLandscape(screen->ArriveUI.Get(), anchor::Top, {kLeft, -70});
    InLandscape(screen->NoArriveUI.Get(), anchor::Top, {kLeft, -70});

    // Progress: "12 [=====     ] 13" with the level in the header line too.
    RectTransform* nodeProgress = Node("NodeProgress", window, anchor::Top, {0, -230}, {560, 200});
    SceneObject* np = &nodeProgress->gameObject();
    InLandscape(nodeProgress, anchor::Top, {kLeft, -250});
    auto* progress = np->AddComponent<ProgressUI>();
    RectTransform* header = Node("LevelLine", np, anchor::Top, {0, -25}, {400, 50});
    // The caption is aligned right and ends at 195, the number is aligned left and starts at 205,
    // so the two meet around the middle of the 400-unit line however many digits the level has.
    Label("Caption", &header->gameObject(), anchor::Left, {100, 0}, {190, 50}, "LEVEL", 34, palette::Ink,
          true, TextAnchor::MiddleRight);
    progress->CurrLevelNum1 = Label("CurrLevelNum1", &header->gameObject(), anchor::Right, {-100, 0},
                                    {190, 50}, "1", 34, palette::Ink, true, TextAnchor::MiddleLeft);
    // A corner radius of half the side makes the 80-unit square a disc. The badges end at 85 and
    // start at 475, which leaves 15 units on either side of the bar between them.
    Panel("CurrBadge", np, anchor::Left, {45, -10}, {80, 80}, palette::Green, 40)->raycastTarget = false;
    progress->CurrLevelNum2 =
        Label("CurrLevelNum2", np, anchor::Left, {45, -10}, {70, 60}, "1", 34, palette::White, true);
    Panel("NextBadge", np, anchor::Right, {-45, -10}, {80, 80}, palette::Grey, 40)->raycastTarget = false;
    progress->NextLevelNum1 =
        Label("NextLevelNum1", np, anchor::Right, {-45, -10}, {70, 60}, "2", 34, palette::White, true);
    Panel("BarBack", np, anchor::Center, {0, -10}, {360, 34}, palette::PaperEdge, 17)->raycastTarget = false;
    RectTransform* bar = Node("ProgressBar", np, anchor::Center, {0, -10}, {360, 34});
    Image* fill = AddImage(bar, palette::Green);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    progress->ProgressBar = fill;
    progress->ProgressBarRange = {0, 1};
    progress->CompletedText =
        Label("CompletedText", np, anchor::Bottom, {0, 25}, {500, 44}, "0% completed", 32, palette::Ink);
    // Shares its place with CompletedText and starts empty, so the two lines don't print over each
    // other at first.
    progress->CleardText = Label("CleardText", np, anchor::Bottom, {0, 25}, {500, 44}, "", 32, palette::Ink);
    // The second "next" number sits under the bar's end, for layouts that show it.
    progress->NextLevelNum2 =
        Label("NextLevelNum2", np, anchor::Right, {-45, -62}, {80, 30}, "2", 24, palette::GreyDark, false);  // 12 CSS px at least
    screen->Progress = progress;
    screen->NodeProgress = np;

    // Score (shown for an attempt that reached the goal).
    RectTransform* nodeScore = Node("NodeScore", window, anchor::Top, {0, -230}, {560, 200});
    SceneObject* ns = &nodeScore->gameObject();
    InLandscape(nodeScore, anchor::Top, {kLeft, -250});
    auto* score = ns->AddComponent<ResultScoreUI>();
    score->ScoreText = Label("ScoreText", ns, anchor::Top, {0, -60}, {400, 100}, "0", 84, palette::Ink, true);
    // The best score and the record line below stand on the same spot, so only one of them can be
    // readable at a time.
    score->BestScoreText = Label("BestScoreText", ns, anchor::Bottom, {0, 35}, {480, 44}, "Best score: 0", 32,
                                 palette::GreyDark);
    score->NewRecord = &Label("NewRecord", ns, anchor::Bottom, {0, 35}, {480, 50}, "NEW RECORD!", 40,
                              palette::OrangeDark, true)
                            ->gameObject();
    // The screen keeps a list of score views; this layout gives it one.
    screen->ResultScoreUi.emplace_back(score);
    screen->NodeScore = ns;

    // Revive count-down.
    RectTransform* nodeCountdown = Node("NodeCountdown", window, anchor::Center, {0, -40}, {200, 200});
    SceneObject* nc = &nodeCountdown->gameObject();
    InLandscape(nodeCountdown, anchor::Center, {kLeft, -170});
    // The ring is made of three discs, and their order matters: the pale back, the orange fill
    // over it, and a 150-unit hole on top. That leaves a band 25 units wide.
    Panel("RingBack", nc, anchor::Center, {0, 0}, {200, 200}, palette::PaperEdge, 100)->raycastTarget = false;
    RectTransform* ring = Node("CountdownProgress", nc, anchor::Center, {0, 0}, {200, 200});
    Image* ringFill = AddImage(ring, palette::Orange, "ui/dot");
    ringFill->type = Image::Type::Filled;
    ringFill->fillMethod = Image::FillMethod::Radial360;
    // The sweep is measured from twelve o'clock, like a clock face.
    ringFill->fillOrigin = Image::Origin360Top;
    ringFill->raycastTarget = false;
    // Painted in the window's own colour so that it looks like a hole; a new window colour must be
    // used here too. The number is made after it, or the disc would cover it.
    Panel("RingHole", nc, anchor::Center, {0, 0}, {150, 150}, palette::Paper, 75)->raycastTarget = false;
    screen->CountdownProgress = ringFill;
    screen->CountdownText =
        Label("CountdownText", nc, anchor::Center, {0, 0}, {140, 110}, "5", 80, palette::Ink, true);
    nc->SetActive(false);
    screen->NodeCountdown = nc;

    Button* revive = MakeButton("BtnRevive", window, anchor::Bottom, {0, 200}, {440, 120}, palette::Orange,
                                "REVIVE", 48, Call(screen, &FailScreen::ClickVideoRevive));
    Icon("Video", &revive->gameObject(), anchor::Left, {60, 0}, {64, 64}, "ui/icon_video");
    // Revive and restart stand on the same spot in both layouts. Revive starts hidden, so an
    // unchanged popup offers the restart.
    revive->gameObject().SetActive(false);
    screen->BtnRevive = &revive->gameObject();
    InLandscape(revive, anchor::Bottom, {kRight, 300});

    Button* restart = MakeButton("BtnRestart", window, anchor::Bottom, {0, 200}, {380, 120}, palette::Green,
                                 "RESTART", 48, Call(screen, &FailScreen::ClickRestart));
    screen->BtnRestart = &restart->gameObject();
    InLandscape(restart, anchor::Bottom, {kRight, 300});

    RectTransform* noThanks = Node("BtnNoThanks", window, anchor::Bottom, {0, 80}, {300, 88});  // 44 CSS px tall on a 360-px phone
    // The clear image gives the button its press area, the full 300 by 88, while only the smaller
    // text is seen.
    AddImage(noThanks, palette::Clear);
    noThanks->gameObject().AddComponent<Button>()->onClick.AddListener(
        Call(screen, &FailScreen::ClickNoThanks));
    Label("Label", &noThanks->gameObject(), anchor::Center, {0, 0}, {300, 60}, "No thanks", 34,
          palette::GreyDark);
    noThanks->gameObject().SetActive(false);
    screen->BtnNoThanks = &noThanks->gameObject();
    InLandscape(noThanks, anchor::Bottom, {kRight, 160});

    Text* network = Label("NetworkFail", window, anchor::Bottom, {0, 30}, {560, 40},
                          "No connection, try again later", 26, palette::Red);
    network->gameObject().SetActive(false);
    screen->NetworkFail = &network->gameObject();
    InLandscape(network, anchor::Bottom, {kRight, 60}, {520, 40});

    o->SetActive(true);
    return o;
}

SceneObject* BuildReviveScreen(SceneObject* parent) {
    SceneObject* o = PopupRoot("ReviveScreen", parent);
    o->AddComponent<ReviveScreen>();
    Shade(o);
    SceneObject* window = Window(o, {560, 400});
    // There is no close button in this window, so the title can keep its default width.
    Title(window, -80, "CONTINUE?");
    o->SetActive(true);
    return o;
}

SceneObject* BuildSkinReward(SceneObject* parent) {
    SceneObject* o = PopupRoot("SkinReward", parent);
    auto* screen = o->AddComponent<SkinReward>();
    Shade(o);
    SceneObject* window = Window(o, {600, 780});
    Text* title = Title(window, -70, "NEW TRAIN LOOK!");
    // The rays are made before the look and share its centre, so they lie behind it and show 50
    // units beyond its 320-unit square on each side. The landscape placement moves both to one
    // point for the same reason.
    Image* rays = Icon("Rays", window, anchor::Center, {0, 90}, {420, 420}, "ui/rays", Color(1, 1, 1, 0.6f));
    RectTransform* icon = Node("Icon", window, anchor::Center, {0, 90}, {320, 320});
    // On a phone on its side: the look on the left, the words and the buttons on the right.
    InLandscape(window, anchor::Center, {0, 0}, {1000, 600});
    InLandscape(rays, anchor::Center, {-230, 0});
    InLandscape(icon, anchor::Center, {-230, 0});
    InLandscape(title, anchor::Top, {240, -110}, {460, 70});
    screen->Icon = AddImage(icon, palette::White, look::TrainLookSprite(1));
    screen->Icon->raycastTarget = false;
    screen->Icon->preserveAspect = true;
    // Look 0 is left out, so the list is shifted by one: look 1 is at index 0 and look 3 at index
    // 2. Code that picks from it has to subtract one from the look's number.
    for (int i = 1; i < look::kThemeCount; ++i) screen->IconSprites.push_back(look::TrainLookSprite(i));

    Button* use = MakeButton("BtnUse", window, anchor::Bottom, {0, 190}, {440, 120}, palette::Orange,
                             "GET IT", 48, Call(screen, &SkinReward::OnClickUse));
    Icon("Video", &use->gameObject(), anchor::Left, {60, 0}, {64, 64}, "ui/icon_video");
    auto* videoReady = use->gameObject().AddComponent<VideoButton>();
    videoReady->Placement = AdPlacement::TrainReward;
    videoReady->Button_ = use;
    // In its place while ads are off: the look for nothing, since no video can play.
    Button* take = MakeButton("BtnTakeLook", window, anchor::Bottom, {0, 190}, {440, 120}, palette::Green,
                              "TAKE IT", 48, Call(screen, &SkinReward::OnClickTake));
    screen->BtnTakeLook = &take->gameObject();
    // Both buttons get the same place here as well, so that either can stand in for the other.
    InLandscape(use, anchor::Bottom, {240, 230});
    InLandscape(take, anchor::Bottom, {240, 230});

    RectTransform* cancel = Node("BtnCancel", window, anchor::Bottom, {0, 70}, {300, 88});  // 44 CSS px tall on a 360-px phone
    AddImage(cancel, palette::Clear);
    cancel->gameObject().AddComponent<Button>()->onClick.AddListener(
        Call(screen, &SkinReward::OnClickCancel));
    Label("Label", &cancel->gameObject(), anchor::Center, {0, 0}, {300, 60}, "No thanks", 34,
          palette::GreyDark);
    screen->BtnCancel = &cancel->gameObject();
    InLandscape(cancel, anchor::Bottom, {240, 100});

    o->SetActive(true);
    return o;
}

// Unlike the popups this is a bare label with no root, shade or window. It isn't built inactive,
// so it shows as soon as it is made under an active parent.
SceneObject* BuildScoreTip(SceneObject* parent) {
    Text* tip = Label("ScoreTip", parent, anchor::Center, {0, 0}, {200, 60}, "+1", 44, palette::Gold, true);
    tip->outline = true;
    return &tip->gameObject();
}

}  // namespace rf::content::ui
