// The permanent screens: home, in-game (with the coin counter) and the guide overlay.
#include "content/look/palette.h"
#include "content/look/siding.h"
#include "content/look/sprites.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTemplates.h"
#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "game/framework/AnimationEvent.h"
#include "game/ui/AboveBanner.h"
#include "game/ui/CoinUI.h"
#include "game/ui/GameScreen.h"
#include "game/ui/GuideScreen.h"
#include "game/ui/HintButton.h"
#include "game/ui/OverBoard.h"
#include "game/ui/ShedCount.h"
#include "game/ui/HomeButtons.h"
#include "game/ui/MainScreen.h"
#include "game/ui/NoticeBar.h"
#include "game/ui/SkipButton.h"
#include "game/ui/SoundButton.h"
#include "game/ui/UIRectLayout.h"
#include "game/ui/VibratorButton.h"

namespace rf::content::ui {
namespace {
// The top bar, in units of its 720-unit width: the coin counter takes 24 to 200 from the right edge
// at four characters (CoinUI::BgWidth(4)); the hint's 88 stand 12 left of it; the skins end 214
// from the left edge.
constexpr float kHintX = -256;  // the hint's middle, from the right edge
constexpr float kLevelX = -43;  // the level's middle, from the bar's: midway between the skins and the hint

// The fold-out panel opens by growing downwards from its top edge.
AnimationClipPtr FoldClip(const std::string& name, bool open) {
    const float seconds = 0.25f;
    auto clip = AnimationClip::Create(name, seconds);
    clip->SetCurve(
        "", ClipProperty::LocalScaleY,
        open ? AnimationCurve::EaseInOut(0, 0, seconds, 1) : AnimationCurve::EaseInOut(0, 1, seconds, 0));
    clip->AddEvent(seconds, "OnAnimFinished");
    return clip;
}

Animation* AddPopAnimation(SceneObject& object, const std::string& clipName) {
    auto* animation = object.AddComponent<Animation>();
    animation->playAutomatically = false;
    animation->clip = PopClip(clipName, 0.3f, 0.25f);
    animation->AddClip(animation->clip);
    return animation;
}
}  // namespace

SceneObject* BuildMainScreen(SceneObject* parent) {
    RectTransform* root = Stretch("MainScreen", parent);
    SceneObject* o = &root->gameObject();
    o->SetActive(false);
    AddImage(root, palette::Clear);  // takes the press that starts play
    o->AddComponent<AboveBanner>();
    auto* screen = o->AddComponent<MainScreen>();

    Label("Title", o, anchor::Center, {0, 260}, {600, 140}, "RAILFILL", 96, palette::Ink, true);
    Label("Hint", o, anchor::Center, {0, -320}, {600, 60}, "Tap to start", 40, palette::Ink);
    screen->Guide = &Icon("Guide", o, anchor::Center, {0, -200}, {120, 120}, "ui/icon_hand")->gameObject();

    IconButton("BtnMainSetting", o, anchor::TopLeft, {80, -90}, 96, palette::Blue, "ui/icon_settings",
               Call(screen, &MainScreen::ClickSetting));

    // The fold-out panel hangs from its top edge below the settings button.
    RectTransform* panel = Node("SettingPanel", o, anchor::TopLeft, {80, -150}, {110, 230});
    panel->SetPivot({0.5f, 1});
    panel->SetAnchoredPosition({80, -150});
    AddImage(panel, palette::Paper, "", 30);
    auto* fold = panel->gameObject().AddComponent<Animator>();
    fold->AddState("Close", FoldClip("Close", false));
    fold->AddState("Open", FoldClip("Open", true));
    screen->SettingAnimator = fold;
    screen->SettingAnimEvent = panel->gameObject().AddComponent<AnimationEvent>();

    Button* sound = IconButton("BtnMainSound", &panel->gameObject(), anchor::Top, {0, -60}, 88,
                               palette::Green, "ui/icon_sound_on", nullptr);
    auto* soundSwitch = sound->gameObject().AddComponent<SoundButton>();
    soundSwitch->img = sound->gameObject().FindDescendant("Icon")->GetComponent<Image>();
    soundSwitch->onSprite = "ui/icon_sound_on";
    soundSwitch->offSprite = "ui/icon_sound_off";
    Button* vibrate = IconButton("BtnMainVibrator", &panel->gameObject(), anchor::Top, {0, -165}, 88,
                                 palette::Green, "ui/icon_vibrate_on", nullptr);
    auto* vibrateSwitch = vibrate->gameObject().AddComponent<VibratorButton>();
    vibrateSwitch->img = vibrate->gameObject().FindDescendant("Icon")->GetComponent<Image>();
    vibrateSwitch->onSprite = "ui/icon_vibrate_on";
    vibrateSwitch->offSprite = "ui/icon_vibrate_off";
    return o;  // stays hidden until the hall state shows it
}

SceneObject* BuildCoinUi(SceneObject* parent) {
    // Hangs from the top-right corner of a full-screen parent; copies placed in
    // the popup container land on the same spot.
    RectTransform* root = CreateUIObject(parent->world(), "CoinUI", parent);
    SceneObject* o = &root->gameObject();
    o->SetActive(false);
    root->SetAnchors(anchor::TopRight, anchor::TopRight);
    root->SetPivot(anchor::TopRight);
    root->SetSizeDelta({CoinUI::BgWidth(CoinUI::MaxCharacters), 72});
    root->SetAnchoredPosition({-24, -48});
    o->AddComponent<UIRectLayout>();
    auto* counter = o->AddComponent<CoinUI>();

    // The background grows to the left as the balance gets more digits.
    RectTransform* bg = CreateUIObject(parent->world(), "Bg", o);
    bg->SetAnchors(anchor::Right, anchor::Right);
    bg->SetPivot(anchor::Right);
    bg->SetSizeDelta({CoinUI::BaseWidth, 64});
    bg->SetAnchoredPosition({0, 0});
    AddImage(bg, Color::Rgb(0x1B1F33, 0.45f), "", 32)->raycastTarget = false;
    counter->Bg = bg;

    Image* icon = Icon("Icon", &bg->gameObject(), anchor::Left, {30, 0}, {60, 60}, "ui/coin");
    counter->Icon = AddPopAnimation(icon->gameObject(), "CoinIcon");

    RectTransform* numRect = Stretch("CoinNum", &bg->gameObject());
    numRect->SetOffsetMin({62, 4});
    numRect->SetOffsetMax({-14, -4});
    auto* num = numRect->gameObject().AddComponent<Text>();
    num->text = "0";
    num->fontSize = 36;
    num->bold = true;
    num->color = palette::White;
    num->raycastTarget = false;
    counter->CoinNum = num;
    counter->Num = AddPopAnimation(numRect->gameObject(), "CoinNum");

    o->SetActive(true);
    return o;
}

SceneObject* BuildGameScreen(SceneObject* parent) {
    // No picture of its own: drags on empty parts of the screen reach the touch surface below.
    RectTransform* root = Stretch("GameScreen", parent);
    SceneObject* o = &root->gameObject();
    o->SetActive(false);
    o->AddComponent<AboveBanner>();  // the buttons along the bottom stay clear of the banner
    auto* screen = o->AddComponent<GameScreen>();

    // The count of the cars waiting in the siding's shed, on its roof; first, so every control
    // draws over it. It follows the board, which makes room for the shed (OverBoard).
    auto* shedCount = o->AddComponent<ShedCount>();
    Image* shedPill = Panel("ShedCount", o, anchor::BottomLeft, {0, 0}, {72, 36}, palette::Paper, 8);
    shedPill->raycastTarget = false;
    shedPill->gameObject().AddComponent<OverBoard>();
    shedCount->Label = Label("Label", &shedPill->gameObject(), anchor::Center, {0, 0}, {68, 34}, "", 26, palette::Ink,
                             true);
    shedCount->Label->raycastTarget = false;
    shedCount->Pill = &shedPill->gameObject();
    shedCount->RoofHeight = look::kShedHeight;
    shedPill->gameObject().SetActive(false);

    // One bar across the top: settings and skins on the left, then the level, the hint and the coins,
    // evenly spaced: the level stands midway between the skins and the hint, so the hint clears
    // the coin counter at its widest (four characters). The board starts right under it.
    screen->BtnSetting = &IconButton("BtnSetting", o, anchor::TopLeft, {66, -76}, 88, palette::Blue,
                                     "ui/icon_settings", Call(screen, &GameScreen::OnClickSetting))
                              ->gameObject();
    // On a dark pill like the coin counter's, so it reads over every backdrop.
    Image* levelBg = Panel("LevelBg", o, anchor::Top, {kLevelX, -76}, {170, 120}, Color::Rgb(0x1B1F33, 0.45f), 30);
    levelBg->raycastTarget = false;
    Text* levelCaption = Label("LevelCaption", o, anchor::Top, {kLevelX, -44}, {160, 34}, "LEVEL", 26, palette::White, true);
    screen->LevelCaption = levelCaption;
    screen->LevelText =
        Label("LevelText", o, anchor::Top, {kLevelX, -94}, {160, 66}, "1", 58, palette::White, true);
    // On a phone on its side the board takes the whole height between two columns of controls:
    // the level goes under the settings and skins, the rest stays in the corners.
    InLandscape(levelBg, anchor::TopLeft, {118, -206});
    InLandscape(levelCaption, anchor::TopLeft, {118, -174});
    InLandscape(screen->LevelText.Get(), anchor::TopLeft, {118, -224});
    IconButton("BtnSkin", o, anchor::TopLeft, {170, -76}, 88, palette::Orange, "ui/icon_shop",
               Call(screen, &GameScreen::OnClickSkin));

    Button* start = MakeButton("BtnStart", o, anchor::Bottom, {0, 330}, {380, 130}, palette::Green, "PLAY",
                               56, Call(screen, &GameScreen::OnClickStart));
    start->gameObject().SetActive(false);
    screen->BtnStart = &start->gameObject();
    // On its side the start view's buttons keep low, under the passenger.
    InLandscape(start, anchor::Bottom, {0, 100});

    // Beside the start button while it shows: the daily (with today's state) and the level map.
    RectTransform* home = Node("HomeButtons", o, anchor::Bottom, {0, 470}, {440, 120});
    auto* homeButtons = o->AddComponent<HomeButtons>();
    homeButtons->Follow = &start->gameObject();
    homeButtons->Group = &home->gameObject();
    Button* dailyButton = MakeButton("BtnDaily", &home->gameObject(), anchor::Left, {105, 0}, {210, 100},
                                     palette::Orange, "", 36, [] { OpenDailyScreen(); });
    Label("Caption", &dailyButton->gameObject(), anchor::Center, {0, 16}, {200, 44}, "DAILY", 36, palette::White, true);
    homeButtons->DailyState = Label("DailyState", &dailyButton->gameObject(), anchor::Center, {0, -24}, {200, 30},
                                    "NEW", 24, palette::White, true);
    MakeButton("BtnLevels", &home->gameObject(), anchor::Right, {-105, 0}, {210, 100}, palette::Blue, "LEVELS", 36,
               [] { OpenLevelsScreen(); });
    home->gameObject().SetActive(false);
    InLandscape(home, anchor::Bottom, {0, 245});

    Button* reset = IconButton("BtnResset", o, anchor::BottomLeft, {100, 220}, 120, palette::Blue,
                               "ui/icon_retry", Call(screen, &GameScreen::OnClickReset));
    auto* retry = reset->gameObject().AddComponent<Animator>();
    retry->AddState("Idle", IdleClip());
    retry->AddState("Retry", SpinClip("Retry", 0.4f, "Icon"));
    reset->gameObject().SetActive(false);
    screen->BtnResset = retry;

    // Beside the reset button, shown from the level's first move.
    Button* undo = IconButton("BtnUndo", o, anchor::BottomLeft, {240, 220}, 120, palette::Blue, "ui/icon_undo",
                              Call(screen, &GameScreen::OnClickUndo));
    undo->gameObject().SetActive(false);
    undo->gameObject().AddComponent<ComesInPlay>();
    screen->BtnUndo = &undo->gameObject();

    RectTransform* skipHolder = Node("SkipButton", o, anchor::BottomRight, {-100, 220}, {120, 150});
    auto* skip = skipHolder->gameObject().AddComponent<SkipButton>();
    skip->EnableSkip = true;
    Button* skipButton = IconButton("BtnSkip", &skipHolder->gameObject(), anchor::Top, {0, -60}, 120,
                                    palette::Orange, "ui/icon_skip", Call(skip, &SkipButton::OnClickSkip));
    Label("Label", &skipButton->gameObject(), anchor::Bottom, {0, -22}, {140, 36}, "SKIP", 28, palette::Ink,
          true);
    skipButton->gameObject().SetActive(false);
    skip->Button_ = &skipButton->gameObject();
    screen->SkipButton_ = skip;

    // The hint sits in the top bar between the level and the coins, clear of the board below.
    auto* hint = o->AddComponent<HintButton>();
    Button* hintButton = IconButton("BtnHint", o, anchor::TopRight, {kHintX, -76}, 88, palette::Green, "ui/icon_hint",
                                    Call(hint, &HintButton::OnClickHint));
    hint->Button_ = hintButton;
    hint->PriceText = Label("Price", &hintButton->gameObject(), anchor::Bottom, {0, -18}, {100, 30}, "20", 24,
                            palette::Ink, true);
    // A press it cannot pay for: the short text, then where a video can play the coins for one, in a
    // column under the hint, below the price and the first level's goal line. They stand over the
    // board for a moment; the board's framing makes no room for them (OverBoard).
    Image* shortOfCoins = Panel("ShortOfCoins", o, anchor::TopRight, {kHintX, -228}, {260, 44},
                                Color::Rgb(0x1B1F33, 0.8f), 22);
    shortOfCoins->raycastTarget = false;
    shortOfCoins->gameObject().AddComponent<OverBoard>();
    Label("Label", &shortOfCoins->gameObject(), anchor::Center, {0, 0}, {240, 36}, "Not enough coins", 26,
          palette::White, true);
    hint->ShortOfCoins = &shortOfCoins->gameObject();
    Button* coinVideo = MakeButton("BtnCoinVideo", o, anchor::TopRight, {kHintX, -300}, {200, 88}, palette::Orange, "",
                                   0, Call(hint, &HintButton::OnClickCoinVideo));
    coinVideo->gameObject().AddComponent<OverBoard>();
    Icon("Video", &coinVideo->gameObject(), anchor::Left, {46, 0}, {56, 56}, "ui/icon_video");
    Label("Label", &coinVideo->gameObject(), anchor::Right, {-60, 0}, {100, 56}, "+20", 34, palette::White, true);
    hint->CoinVideo = &coinVideo->gameObject();

    // Said once, after the first level's hand: what a level asks for.
    Text* goal = Label("GoalLine", o, anchor::Top, {0, -184}, {680, 44}, "Fill every track cell with the train", 32,
                       palette::Ink, true);
    goal->raycastTarget = false;
    goal->gameObject().SetActive(false);
    InLandscape(goal, anchor::Top, {0, -40});

    // Said once, under the passenger of the start view: what the passenger waits for.
    Text* passenger = Label("PassengerLine", o, anchor::Top, {0, -640}, {680, 44},
                            "The passenger waits for a full train", 32, palette::Ink, true);
    passenger->raycastTarget = false;
    passenger->gameObject().SetActive(false);
    InLandscape(passenger, anchor::Bottom, {0, 340});

    BuildCoinUi(o);

    o->SetActive(true);
    return o;
}

SceneObject* BuildNoticeBar(SceneObject* parent) {
    // Under the top bar, over the board and every popup; it takes no presses.
    RectTransform* root = Node("NoticeBar", parent, anchor::Top, {0, -186}, {680, 76});
    SceneObject* o = &root->gameObject();
    InLandscape(root, anchor::Top, {0, -60});  // the top bar is split into the side columns there
    auto* bar = o->AddComponent<NoticeBar>();
    Image* panel = Panel("NoticePanel", o, anchor::Center, {0, 0}, {680, 76}, Color::Rgb(0x1B1F33, 0.8f), 20);
    panel->raycastTarget = false;
    bar->Panel = &panel->gameObject();
    bar->Lines = Label("NoticeText", &panel->gameObject(), anchor::Center, {0, 0}, {640, 64}, "", 26,
                       palette::White, true);
    panel->gameObject().SetActive(false);
    return o;
}

SceneObject* BuildGuideScreen(SceneObject* parent) {
    RectTransform* root = Stretch("GuideScreen", parent);
    SceneObject* o = &root->gameObject();
    o->SetActive(false);
    auto* guide = o->AddComponent<GuideScreen>();

    // The hand lets every press through to the touch surface: the player swipes under it. It is
    // placed in canvas units from the lower-left corner, with the fingertip on the point.
    RectTransform* hand = Node("Guide", o, anchor::BottomLeft, {0, 0}, {140, 140});
    hand->SetPivot({0.42f, 0.86f});
    hand->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // A soft shadow keeps the white hand readable over the light tiles.
    Icon("Shadow", &hand->gameObject(), anchor::Center, {6, -6}, {140, 140}, "ui/icon_hand",
         Color::Rgb(0x1B1F33, 0.45f));
    Icon("Hand", &hand->gameObject(), anchor::Center, {0, 0}, {140, 140}, "ui/icon_hand");
    hand->gameObject().SetActive(false);
    guide->Guide = &hand->gameObject();

    // A card takes the whole screen, so the first tap anywhere goes to it and not to the train.
    Image* dim = Shade(o, "GuideCard");
    dim->color = Color::Rgb(0x1B1F33, 0.35f);
    SceneObject* card = &dim->gameObject();
    card->AddComponent<Button>()->onClick.AddListener(Call(guide, &GuideScreen::OnClickCard));
    Panel("CardPanel", card, anchor::Center, {0, -20}, {620, 330}, palette::Paper, 36)->raycastTarget = false;
    guide->CardTitle =
        Label("CardTitle", card, anchor::Center, {0, 50}, {560, 70}, "", 48, palette::Ink, true);
    guide->CardBody = Label("CardBody", card, anchor::Center, {0, -40}, {580, 110}, "", 30, palette::Ink);
    guide->CardBody->lineSpacing = 1.15f;
    Label("CardHint", card, anchor::Center, {0, -140}, {560, 40}, "Tap to play", 26, palette::GreyDark, true);
    card->SetActive(false);
    guide->Card = card;
    return o;  // shown by the level guide
}

}  // namespace rf::content::ui
