#include "game/level/GamePlay.h"

#include <algorithm>
#include <cmath>

#include "engine/device.h"
#include "engine/math.h"
#include "engine/motion.h"
#include "engine/notice.h"
#include "engine/resources/resources.h"
#include "engine/scene3d/scene_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "game/ads/Ads.h"
#include "game/analytics/GAWrapper.h"
#include "game/core/Game.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/Vibrator.h"
#include "game/level/Engine.h"
#include "game/level/Grid.h"
#include "game/level/GridPiece.h"
#include "game/level/GuideKind.h"
#include "game/level/LevelPack.h"
#include "game/level/PlayLinks.h"
#include "game/level/Snake.h"
#include "game/daily/CalendarDay.h"
#include "game/player/PlayerRecords.h"
#include "game/player/Progress.h"
#include "game/player/SkinManager.h"
#include "game/player/User.h"

namespace rf {

const char* GameStateName(GameState s) {
    switch (s) {
        case GameState::Hall:
            return "Hall";
        case GameState::Gaming:
            return "Gaming";
        case GameState::Result:
            return "Result";
    }
    return "?";
}

namespace {
// Level 3 gives "Person1Idle" when idle and "Person1" otherwise.
std::string PersonState(int level, bool idle) {
    return "Person" + std::to_string(GamePlay::PersonIndex(level)) + (idle ? "Idle" : "");
}
void ResetLocalPose(Transform& t) {
    t.localPosition = Vec3::Zero();
    t.localRotation = Quat::Identity();
    t.localScale = Vec3::One();
}
}  // namespace

int GamePlay::CurrentThemeIndex() {
    return Instance ? Instance->GetThemeIndex() : 0;
}

int GamePlay::PointsStep(int level) {
    return Progress::PointsStep(level);
}

int GamePlay::PersonIndex(int level) {
    return (level & 1) ? 1 : 2;  // odd levels the first person; no arithmetic that could overflow
}

// ---- start-up ----

void GamePlay::Awake() {
    if (Instance && Instance.Get() != this) {
        world().Destroy(&gameObject());
        return;
    }
    world().DontDestroyOnLoad(&gameObject());
    Instance = this;
    // The haptics routines run on the game flow unless something else hosts them.
    if (!Vibrator::Host()) Vibrator::SetHost(this);
    GameState = rf::GameState::Hall;
    m_stageReady = false;

    Random::InitStateFromClock();
    Game::User().Init();
    Progress::CreditPendingReward();
    Game::LevelManager();
    Game::SkinManager().Init();

    try {
        std::string label;
        Json table = Resources::LoadJson(kLevelTableResource, &label);
        LevelDatasA = ParseLevelTable(table, label);
    } catch (const std::exception& e) {
        Log::Error(std::string("the level table could not be read: ") + e.what());
        LevelDatasA = {};
    }

    if (GameCamera) {
        m_cameraPos = GameCamera->transform().position();
        m_cameraRot = GameCamera->transform().rotation();
        m_camStartFov = GameCamera->fieldOfView;
    }
}

void GamePlay::Start() {
    Game::Records().SeeClock();  // today never goes back (game/daily/DailyRules.h)
    ResetGame();
    EnterGameState();
    Ref<GamePlay> self(this);
    m_skinHandler = Game::SkinManager().CurrentTrain.onChanged.Add([self](int skinId) {
        if (self) self->OnSkinChanged(skinId);
    });
    // A car look picked in the shop dresses the train's cars at once.
    m_carLookHandler = Game::SkinManager().CurrentSkinId.onChanged.Add([self](int) {
        if (self && self->Snake) self->Snake->ResetSnakeSKin();
    });
    if (GAWrapper::Instance) GAWrapper::Instance->DE_Enter();
}

void GamePlay::OnDestroy() {
    if (m_skinHandler) Game::SkinManager().CurrentTrain.onChanged.Remove(m_skinHandler);
    if (m_carLookHandler) Game::SkinManager().CurrentSkinId.onChanged.Remove(m_carLookHandler);
    if (Instance.Get() == this) Instance = nullptr;
}

void GamePlay::SetScore(int score) {
    m_score = score;
    CallLink(PlayLinks::Get().SetScore, score);
}

// ---- levels ----

void GamePlay::ResetGame(bool) {
    m_startView = false;
    CallLink(PlayLinks::Get().GameScreenShowUndo, false);
    m_celebrating = false;
    m_winKept = false;
    m_traps = {};
    m_trapBumps = 0;
    m_backUpHand.reset();
    SetScore(0);
    m_stageReady = false;
    Time::timeScale = 1;

    if (GameCamera) {
        Transform& cam = GameCamera->transform();
        GameCamera->fieldOfView = m_camStartFov;
        Tweens::Kill(GameCamera.Get());
        Tweens::Kill(&cam);
        cam.SetPosition(m_cameraPos);
        cam.SetRotation(m_cameraRot);
    }

    // Broken levels passed over are not stored: the stored level stays where the player is, and
    // play goes on that many levels further until a win (or another stored level) moves it.
    if (Progress::LevelNum() != m_skippedFrom) m_levelsPassedOver = 0;
    if (m_playKind != PlayKind::Replay) m_currentLevel = SaturatingAdd(Progress::LevelNum(), m_levelsPassedOver);
    m_progress = 0;
    m_hintsTaken = 0;

    StopParticles();
    if (SuccFxAnim) SuccFxAnim->gameObject().SetActive(false);

    StartRoutine(ResetRoutine());
}

void GamePlay::StopParticles() {
    if (ResultParticle) {
        ResultParticle->Clear();
        ResultParticle->Stop();
    }
    if (SuccFxAnim) {
        for (ParticleSystem* p : SuccFxAnim->gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
            p->Clear();
            p->Stop();
        }
    }
}

Routine GamePlay::ResetRoutine() {
    ResetTheme();
    bool loaded = false;
    try {
        LoadLevel();
        loaded = true;
    } catch (const std::exception& e) {
        // The stage stays not ready: input is ignored until another level start.
        m_loadError = e.what();
        Log::Error("level " + std::to_string(m_currentLevel) + " could not be loaded: " + m_loadError);
    }
    if (!loaded) {
        // A broken record must not strand the player: a frame later the next level starts, going
        // at most once round the table so that a pack with no playable level stops here.
        // Nothing is stored on the way: a pack that is mended later finds the player's level as
        // it was.
        if (++m_levelsSkipped < static_cast<int>(LevelDatasA.LevelDatas.size())) {
            co_await NextFrame{};
            int next = SaturatingAdd(m_currentLevel, 1);
            Log::Warning("level " + std::to_string(m_currentLevel) + " is skipped; level " + std::to_string(next) +
                         " starts");
            if (m_playKind == PlayKind::Next) {
                m_skippedFrom = Progress::LevelNum();
                m_levelsPassedOver = SaturatingAdd(m_levelsPassedOver, 1);
            } else {
                m_playKind = PlayKind::Next;  // a broken replay or daily goes back to the level to play
                SetLevelSource(std::nullopt);
            }
            Restart();
        } else {
            Log::Error("no level of the pack can be loaded; play stops here");
            PlayerNotice::Show(kNoLevelNotice, "No level can be loaded: the level files are damaged");
        }
        co_return;
    }
    m_levelsSkipped = 0;
    PlayerNotice::Withdraw(kNoLevelNotice);
    m_stageReady = true;
    co_await NextFrame{};
    CallLink(PlayLinks::Get().GameScreenOnGameStart);
}

LevelSource GamePlay::CurrentSource() const {
    return m_sourceOverride ? *m_sourceOverride : LevelSource::PackLevel(m_currentLevel);
}

void GamePlay::LoadLevel() {
    m_loadError.clear();
    m_session = LevelSession();
    SourcedLevel level = LoadLevelSource(CurrentSource(), LevelDatasA, LevelDatas);
    LevelConfigData = level.Record;
    LevelData = std::move(level.Layout);
    if (Grid) ResetLocalPose(Grid->transform());
    if (Snake) ResetLocalPose(Snake->transform());
    if (Grid) Grid->Reset(LevelData, level.LayoutIndex);
    // The session keeps its own copy of the grid's board (a copy costs far less than building
    // it again), so that it never outlives the board it reads.
    m_session = Grid ? LevelSession::Start(CurrentSource(), Grid->GetBoard())
                     : LevelSession::Start(CurrentSource(), LevelData, level.LayoutIndex);
    if (Snake) {
        Ref<GamePlay> self(this);
        Snake->onMove = [self](const MoveReport& report, MoveStage stage) {
            if (self) self->OnMoveReport(report, stage);
        };
        Snake->Bind(&m_session);
        Snake->Reset(LevelData);
    }
}

void GamePlay::EnterGameState() {
    GameState = rf::GameState::Gaming;
    CallLink(PlayLinks::Get().ShowGameUI);
    const LevelSource source = CurrentSource();
    CallLink(PlayLinks::Get().ResetGameScreen, m_currentLevel, m_progress, m_score,
             source.SourceKind == LevelSource::Kind::Daily ? std::optional<int>(source.Day) : std::nullopt);
    Time::timeScale = 1;
    Game::User().CurrentPlayCount += 1;
    if (ResultParticle) {
        ResultParticle->Clear();
        ResultParticle->Stop();
    }
    if (GAWrapper::Instance) GAWrapper::Instance->OnProgressionStart(m_currentLevel);
}

void GamePlay::Play() {
    ResetGame();
    EnterGameState();
}
void GamePlay::Restart() {
    ResetGame();
    EnterGameState();
}
void GamePlay::NextLevel() {
    m_playKind = PlayKind::Next;
    SetLevelSource(std::nullopt);
    ResetGame();
    EnterGameState();
}

void GamePlay::PlayReplay(int level) {
    m_playKind = PlayKind::Replay;
    m_currentLevel = std::max(1, level);
    SetLevelSource(LevelSource::PackLevel(m_currentLevel));
    if (GAWrapper::Instance) GAWrapper::Instance->DE_LevelsReplay(m_currentLevel);
    Restart();
}

void GamePlay::PlayDaily(int day) {
    m_playKind = PlayKind::Daily;
    m_dailyDay = day;
    SetLevelSource(LevelSource::Daily(day));
    Game::Records().StartDaily(day);
    if (GAWrapper::Instance) GAWrapper::Instance->DE_DailyStart(daily::DateText(day));
    Restart();
}

void GamePlay::PlayNextLevel() { NextLevel(); }

void GamePlay::OnHintTaken() {
    ++m_hintsTaken;
    Game::Records().CountHint();
}

int GamePlay::ShortestSwipes() {
    if (!Grid) return 0;
    const MoveGraph& moves = Grid->Moves();
    if (!moves.Placed() || moves.Size() == 0) return 0;
    return std::max(0, moves.At(0).DistToWin);
}

int GamePlay::PacingLevel() const {
    if (m_playKind == PlayKind::Next) return SaturatingAdd(m_currentLevel, m_extraWins);
    // The level reached so far, then one for each replay or daily won.
    return SaturatingAdd(Game::User().LevelNum() - 1, m_extraWins);
}

void GamePlay::RecordWin() {
    const int shortest = ShortestSwipes();
    if (m_playKind != PlayKind::Next) ++m_extraWins;
    if (m_playKind == PlayKind::Daily) {
        daily::DailyWin win = Game::Records().WinDaily(m_dailyDay, ClockDay(), &Game::User().Coins);
        m_lastDaily = {m_dailyDay, SwipesMade(), shortest > 0 ? shortest : SwipesMade(), m_hintsTaken,
                       win.Counted, win.Streak, win.Coins};
        return;
    }
    Game::Records().WinLevel(m_currentLevel, SwipesMade(), shortest > 0 ? shortest : SwipesMade(), m_hintsTaken);
}
void GamePlay::SetEnterState() {
    ResetGame();
    EnterGameState();
}
void GamePlay::EnterHallState() {
    ResetGame();
    EnterGameState();
}
void GamePlay::Revive() {
    EnterGameState();
}

// Shows the passenger from the second camera pose and lowers the board and the train by 100 units.
// While m_startView is set, OnDrag starts play instead of moving the train; the next ResetGame
// clears it.
void GamePlay::SetStartState() {
    if (Person) Person->gameObject().SetActive(true);
    if (PersonAnim) PersonAnim->Play(PersonState(m_currentLevel, true));
    if (GameCamera) {
        GameCamera->fieldOfView = m_camFov2;
        if (CamPos2) {
            GameCamera->transform().SetPosition(CamPos2->transform().position());
            GameCamera->transform().SetRotation(CamPos2->transform().rotation());
        }
    }
    if (Grid) Grid->transform().localPosition.y = -100;
    if (Snake) Snake->transform().localPosition.y = -100;
    m_startView = true;
}

// ---- theme and points ----

int GamePlay::GetThemeIndex() const {
    int train = Game::SkinManager().CurrentTrain.Value();
    // Cast to int before subtracting, so that an empty list gives -1 instead of wrapping. With 4
    // backgrounds, train 6 uses index 3; with none the result is 0, which the bounds check in
    // ResetTheme turns away.
    int last = static_cast<int>(BgMats.size()) - 1;
    return std::max(0, std::min(train, last));
}

bool GamePlay::ResetTheme() {
    size_t i = static_cast<size_t>(GetThemeIndex());
    if (Background && i < BgMats.size()) Background->SetSharedMaterial(BgMats[i]);
    return true;
}

void GamePlay::OnSkinChanged(int) {
    ResetTheme();
    if (Snake) Snake->ResetSnakeSKin();
}

int GamePlay::GetCurrentPoints() const {
    return Progress::PointsAfterWin(m_currentLevel);
}

void GamePlay::PlayPeopleSmileAnim() {
    if (PersonAnim) PersonAnim->Play(PersonState(m_currentLevel, false));
}

// ---- input ----

float GamePlay::CurrentSwipeThreshold(int screenWidth) {
    return rf::SwipeThreshold(Instance ? Instance->TouchDist : kDefaultTouchDist, screenWidth);
}

// Each pointer swipes from its own positions (a finger resting on the board is no drag); the
// shared pointer position would mix every finger's moves into one.
void GamePlay::OnPointerDown(PointerEventData& eventData) {
    m_swipes.Release(eventData.pointerId);
    if (!m_stageReady || GameState == rf::GameState::Result) return;
    if (GameState == rf::GameState::Hall) {
        ResetGame();
        EnterGameState();
    }
    m_hasShowGuiding = true;
    m_swipes.Press(eventData.pointerId, eventData.position);
}

void GamePlay::OnPointerUp(PointerEventData& eventData) {
    m_swipes.Release(eventData.pointerId);
}

void GamePlay::OnDrag(PointerEventData& eventData) {
    // A drag that began before the win moves nothing once the level is won.
    if (!m_stageReady || GameState == rf::GameState::Result) return;
    SwipeDetector* detector = m_swipes.Find(eventData.pointerId);
    if (!detector || detector->Spent) return;
    std::optional<Direction> swipe =
        detector->Drag(eventData.position, rf::SwipeThreshold(TouchDist, Screen::width()));
    if (!swipe) return;
    if (m_startView) {
        // The board is out of sight: the swipe starts play as the start button does and moves
        // nothing, so no level can be played blind.
        detector->Spent = true;
        CallLink(PlayLinks::Get().GameScreenOnClickStart);
        return;
    }
    // Two fingers dragging together make one move: the other finger's swipe of the same frame
    // is dropped, as a swipe made while the train runs is.
    if (m_swipeFrame == Time::frameCount && m_swipePointer != eventData.pointerId) return;
    m_swipeFrame = Time::frameCount;
    m_swipePointer = eventData.pointerId;
    bool horizontal = *swipe == Direction::Left || *swipe == Direction::Right;
    int sign = *swipe == Direction::Right || *swipe == Direction::Top ? 1 : -1;
    if (Snake) Snake->MoveSnake(horizontal, sign);
}

// ---- outcomes ----

void GamePlay::ShakeCamera() {
    if (!GameCamera || Motion::Reduced()) return;  // a player who asked for less motion
    m_shake = DOShakePosition(GameCamera->transform(), 0.3f, Vec3{1, 0, 1}, 60, 90, false, true);
}

void GamePlay::OnHitNoWay() {
    Vibrator::OnNoWay();
    ShakeCamera();
    CallLink(PlayLinks::Get().GameScreenPulseReset, true);
}

void GamePlay::Undo() {
    if (!m_stageReady || GameState != rf::GameState::Gaming || m_startView || !Snake) return;
    Snake->Undo();
}

void GamePlay::OnMoveReport(const MoveReport& report, MoveStage stage) {
    switch (stage) {
        case MoveStage::Blocked:
            if (report.Plan.HitArrow) OnHitArrow();
            Vibrator::OnMoveEnd();
            if (!report.Plan.HitArrow) OnMoveBlocked(report.Dir);
            break;
        case MoveStage::Started:
            Vibrator::OnMove();
            if (report.FirstMove) {
                // The swipe hand is done with once the player has moved the train.
                if (GuideKindOf(LevelConfigData.Guide) == GuideKind::SwipeHand)
                    Progress::MarkGuideSeen(GuideSeenKey(GuideKind::SwipeHand));
                CallLink(PlayLinks::Get().GameScreenShowUndo, true);
            }
            if (report.Won) KeepWin();
            OnMoveStarted();
            break;
        case MoveStage::CarTaken:
            OnCarCollected();
            break;
        case MoveStage::ArrowHit:
            OnHitArrow();
            break;
        case MoveStage::Finished:
            Vibrator::OnMoveStop();
            if (report.Won)
                GameSuccess();
            else if (report.Outcome.HitArrow)
                break;
            else if (report.Outcome.Result == MoveResult::NoWay)
                OnHitNoWay();
            else
                Vibrator::OnMoveEnd();
            break;
        case MoveStage::Success:
            GameSuccess();
            break;
        case MoveStage::NoWay:
            OnHitNoWay();
            break;
    }
}

void GamePlay::OnMoveStarted() {
    PlaySound("move_start");
    CallLink(PlayLinks::Get().GameScreenPulseReset, false);
    m_trapBumps = 0;
    m_backUpHand.reset();
}

TrapFinder* GamePlay::Traps() {
    // Only a graph that holds every state can tell a trap: past its budget the states at its edge
    // have no moves yet and would all look trapped.
    if (!Grid || !Grid->MovesReady() || !Grid->Moves().Complete()) return nullptr;
    if (m_traps.Graph() != &Grid->Moves()) m_traps = TrapFinder(Grid->Moves());
    return &m_traps;
}

bool GamePlay::InTrap() {
    TrapFinder* traps = Traps();
    if (!traps || !Snake || Snake->IsMoving || GameState != rf::GameState::Gaming) return false;
    return traps->Trapped(traps->Graph()->Find(Snake->State()));
}

void GamePlay::KeepWin() {
    if (m_winKept) return;
    m_winKept = true;
    RecordWin();  // the level's record, or the daily's date and coins
    // A replay pays as its level but leaves the level number where it is.
    if (m_playKind != PlayKind::Daily) Progress::WinLevel(m_currentLevel, m_playKind == PlayKind::Next);
}

void GamePlay::OnMoveBlocked(Direction swipe) {
    if (Snake) Snake->BumpHead(swipe);
    // A player who keeps bumping in a trap is shown the way out: restart, or back up.
    if (InTrap() && ++m_trapBumps >= 2) {
        CallLink(PlayLinks::Get().GameScreenPulseReset, true);
        const MoveGraph& graph = *m_traps.Graph();
        m_backUpHand = TrapFinder::BackUpSwipe(graph.At(graph.Find(Snake->State())));
    }
    PlaySound("blocked");
    Vibrator::OnMoveBlocked();
}

void GamePlay::OnCarCollected() {
    PlaySound("car_collect");
}

void GamePlay::PlaySound(const std::string& clip) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(clip, 1);
}

void GamePlay::OnHitArrow() {
    // A hit during an earlier shake ends that shake and its waiting routine and puts the camera
    // back first; the new shake would otherwise start from a displaced position.
    if (m_hitArrowCo) StopRoutine(m_hitArrowCo);
    if (GameCamera) {
        Tweens::Kill(GameCamera.Get());
        Tweens::Kill(&GameCamera->transform());
        GameCamera->transform().SetPosition(m_cameraPos);
    }
    m_hitArrowCo = StartRoutine(HitArrowRoutine());
    PlaySound("arrow_hit");
}

Routine GamePlay::HitArrowRoutine() {
    Vibrator::OnHitArrow(0.3f);
    ShakeCamera();
    // Copied because OnHitNoWay can put another shake into m_shake while this one is being
    // awaited.
    Tween shake = m_shake;
    while (shake.IsActive()) co_await NextFrame{};
    if (GameCamera) GameCamera->transform().SetPosition(m_cameraPos);
}

void GamePlay::GameSuccess() {
    if (GameState == rf::GameState::Result) return;
    Vibrator::OnSuccess();
    // Sets Result before the routine starts, so a repeated report of the win is stopped by the
    // check above.
    EnterResultState();
    StartRoutine(SuccessRoutine());
}

void GamePlay::EnterResultState() {
    if (GameState == rf::GameState::Result) return;
    GameState = rf::GameState::Result;
    IsNewRecord = false;
    User& user = Game::User();
    if (user.BestScore.Value() < m_score) {
        user.BestScore.SetValue(m_score);
        IsNewRecord = true;
    }
    CallLink(PlayLinks::Get().HideSkipButton);
    CallLink(PlayLinks::Get().ShowResultUI);
}

void GamePlay::HurrySuccess() {
    if (m_celebrating && Time::timeScale > 0) Time::timeScale = std::max(Time::timeScale, HurriedPace);
}

Routine GamePlay::SuccessRoutine() {
    auto& links = PlayLinks::Get();
    // The celebration is the same, only quicker: everything in it runs on game time.
    m_celebrating = true;
    Time::timeScale = SuccessPace;
    if (Person) Person->gameObject().SetActive(false);
    co_await WaitSeconds{0.2f};

    if (Grid)
        for (GridPiece* piece : Grid->gameObject().GetComponentsInChildren<GridPiece>(true))
            piece->MoveBlockDown(0.8f, 0.5f);
    co_await WaitSeconds{0.5f};

    PlaySound("level_complete");
    float wave = Snake ? Snake->OnSucc() : 0.f;
    float fx = 0;
    if (SuccFxAnim) {
        SuccFxAnim->gameObject().SetActive(true);
        const auto& states = SuccFxAnim->States();
        if (!states.empty() && states.front()->clip) {
            AnimationState& first = *states.front();
            SuccFxAnim->Rewind(first.name);
            SuccFxAnim->clip = first.clip;
            SuccFxAnim->Play(first.name);
            fx = first.length();
        }
    }
    co_await WaitSeconds{std::max(wave, fx)};

    CallLink(links.GameScreenHide);
    if (GameCamera && CamPos2) {
        Transform& cam = GameCamera->transform();
        DOFieldOfView(*GameCamera, m_camFov2, 0.5f);
        DOMove(cam, CamPos2->transform().position(), 0.5f);
        DORotate(cam, CamPos2->transform().eulerAngles(), 0.5f, RotateMode::Fast);
    }
    co_await WaitSeconds{0.5f};

    if (Person) Person->gameObject().SetActive(true);
    if (PersonAnim) PersonAnim->Play(PersonState(m_currentLevel, true));
    CallLink(links.GameScreenShowOnSuccess);
    float cols = static_cast<float>(std::max(1, LevelData.cols));
    for (Transform* t : {Grid ? &Grid->transform() : nullptr, Snake ? &Snake->transform() : nullptr}) {
        if (!t) continue;
        DOMoveY(*t, 9, 1.2f);
        DOScale(*t, 9.f / cols, 1.2f);
    }
    co_await WaitSeconds{1.2f};
    m_celebrating = false;
    Time::timeScale = 1;  // the popups, their count-ups and any ad at the game's own pace

    int won = m_currentLevel;
    KeepWin();  // stored as the winning move set off; here for a win that came another way
    if (m_playKind == PlayKind::Daily) {
        // The daily has no level number: its card pays, shows the streak and offers the share.
        const int day = m_dailyDay;
        if (GAWrapper::Instance) GAWrapper::Instance->DE_DailyWin(daily::DateText(day), SwipesMade());
        CallLink(links.ShowDailyWin);
        ResetCount = 0;
        co_return;
    }

    bool reward = GetCurrentPoints() >= 100 && Game::SkinManager().CurrentTrain.Value() <= 3;
    if (reward) {
        CallLink(PlayLinks::Get().ShowSkinReward);
    } else {
        bool useA = GAWrapper::Instance && GAWrapper::Instance->ABTest &&
                    GAWrapper::Instance->ABTest->UseALevel.Value();
        if (!useA && Ads::Instance && Ads::Instance->CanPlayInterstitial()) {
            // The ad manager answers every request exactly once; until then the popup waits.
            m_interstitialAnswered = false;
            Ref<GamePlay> self(this);
            Ads::Instance->ShowInterstitial([self, won](bool isReqSucc, bool, Advertiser) {
                if (isReqSucc) {
                    if (Ads::Instance) Ads::Instance->PlayedInterstitialAds();
                    if (GAWrapper::Instance) GAWrapper::Instance->PE_SuccessPageInterstitialOnClickNext(won);
                }
                if (self) self->m_interstitialAnswered = true;
            });
            while (!m_interstitialAnswered) co_await NextFrame{};
        }
        PlayPeopleSmileAnim();
        CallLink(PlayLinks::Get().ShowSuccScreen);
    }

    if (GAWrapper::Instance) {
        GAWrapper::Instance->OnProgressionComplete(won);
        GAWrapper::Instance->PE_ResetClickCount(won, ResetCount);
    }
    ResetCount = 0;
    Log::Debug("Pass Level :" + std::to_string(won));
}

// Leaves GameState as it is: a failure vibrates, calls the HideSkipButton link and reports the
// score event one frame later.
void GamePlay::GameFail() {
    if (GameState == rf::GameState::Result) return;
    Device::Vibrate();
    CallLink(PlayLinks::Get().HideSkipButton);
    StartRoutine(FailRoutine());
}

Routine GamePlay::FailRoutine() {
    co_await NextFrame{};
    if (GAWrapper::Instance) GAWrapper::Instance->OnProgressionFailScore(m_currentLevel);
}

}  // namespace rf
