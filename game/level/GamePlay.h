#pragma once
// The level-play controller of the main scene: loads levels, turns drags on the touch surface
// into train moves, reacts to the train's reports (success, dead end, arrow hit) and runs the
// success sequence. It owns the camera poses, the level table, the grid and the train.
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/picture_renderer.h"
#include "engine/scene3d/renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_events.h"
#include "game/level/LevelData.h"
#include "game/level/rules/Trap.h"
#include "game/level/LevelSession.h"
#include "game/level/SwipeDetector.h"

namespace rf {

class Engine;
class Grid;
class Snake;
class UIBanner;
enum class MoveStage;

enum class GameState : int32_t { Hall = 0, Gaming = 1, Result = 2 };
const char* GameStateName(GameState s);

class GamePlay : public Component {
public:
    static inline Ref<GamePlay> Instance;
    static inline bool DEBUG = false;

    rf::GameState GameState = rf::GameState::Hall;
    Ref<Camera> GameCamera;
    bool IsNewRecord = false;
    Ref<ParticleSystem> ResultParticle;  // optional
    Ref<rf::UIBanner> UIBanner;
    int ResetCount = 0;  // restarts of the current level
    LevelTable_LevelDatas LevelDatasA;
    GameTable::LevelData LevelConfigData;
    rf::LevelDatas LevelDatas;  // the layout collection, set by the scene
    rf::LevelData LevelData;
    Ref<rf::Engine> Engine;
    Ref<rf::Grid> Grid;
    Ref<rf::Snake> Snake;
    std::vector<MaterialPtr> BgMats;
    Ref<Renderer> Background;
    Ref<Animation> SuccFxAnim;
    Ref<SceneObject> CamPos2;  // the passenger view
    Ref<PictureRenderer> Person;
    Ref<Animator> PersonAnim;
    static constexpr float kDefaultTouchDist = 100;
    float TouchDist = kDefaultTouchDist;  // drag threshold in pixels of a 720-pixel-wide screen
    // The success sequence plays at this many times game speed, so that its popup is up within a
    // second of the winning swipe; a tap during it (HurrySuccess) raises the pace to the second.
    static constexpr float SuccessPace = 5.f;
    static constexpr float HurriedPace = 30.f;

    bool IsStageReady() const { return m_stageReady; }
    // False on the start view, where the board waits out of sight for the start button.
    bool IsBoardInView() const { return !m_startView; }
    float Progress() const { return m_progress; }
    void SetProgress(float p) { m_progress = p; }
    int Score() const { return m_score; }
    void SetScore(int score);
    int CurrentLevel() const { return m_currentLevel; }

    // What the next load plays: the level of LevelNum, a won level again (a replay never moves
    // LevelNum; its win pays as that level's) or a daily puzzle (its own card, no level number).
    enum class PlayKind { Next, Replay, Daily };
    PlayKind Playing() const { return m_playKind; }
    int DailyDay() const { return m_dailyDay; }
    // Each restarts play on the choice at once.
    void PlayReplay(int level);
    void PlayDaily(int day);
    void PlayNextLevel();
    // Swipes that moved the train and hints bought since the level was loaded (or restarted).
    int SwipesMade() const { return static_cast<int>(m_session.Moves().size()); }
    int HintsTaken() const { return m_hintsTaken; }
    void OnHintTaken();
    // Swipes of a shortest win of the level loaded (0 while its move graph is unknown).
    int ShortestSwipes();
    // The last daily won this run, for its card.
    struct DailyResult {
        int Day = 0, Swipes = 0, Shortest = 0, Hints = 0;
        bool Counted = false;
        int Streak = 0, Coins = 0;
    };
    const DailyResult& LastDaily() const { return m_lastDaily; }
    // The level the interstitial pacing counts in: the level played, one more for every replay
    // or daily won this run, so a replay counts like any win.
    int PacingLevel() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ResetGame(bool isHall = false);
    void LoadLevel();
    void EnterGameState();
    void Play();
    void Restart();
    void NextLevel();
    void SetEnterState();
    void EnterHallState();
    void Revive();
    void SetStartState();
    // The camera's play pose for the level being played: framing may move it per level, and
    // restarts and shakes come back to it.
    void SetPlayPose(Vec3 position, float fov) {
        m_cameraPos = position;
        m_camStartFov = fov;
    }

    // The level being played: its source, board, train and moves. Rebuilt at every level load.
    const LevelSession& Session() const { return m_session; }
    // Where the next level loads come from instead of the pack level of the stored level
    // number (a daily puzzle, a shared seed); empty for the pack.
    void SetLevelSource(std::optional<LevelSource> source) { m_sourceOverride = std::move(source); }
    LevelSource CurrentSource() const;

    // Backs the train up by its last move, as a swipe toward the first car would; ignored
    // while the train runs or the level is not in play.
    void Undo();
    // The one place that turns the train's moves into sounds, haptics, shakes and screens.
    void OnMoveReport(const MoveReport& report, MoveStage stage);

    void GameSuccess();
    // Stores the level as won (the next level number and its reward, in one write), once per
    // level: as the winning move sets off, so that nothing after the winning swipe can lose it.
    void KeepWin();
    // A tap while the success sequence runs: the rest of it plays at HurriedPace.
    void HurrySuccess();
    bool IsCelebrating() const { return m_celebrating; }
    void OnHitNoWay();
    void OnHitArrow();
    // Answers to the train besides the outcomes above: every swipe is heard or felt.
    void OnMoveStarted();
    void OnMoveBlocked(Direction swipe);  // a swipe that moved nothing (no arrow involved)
    void OnCarCollected();
    // The standing train is in a trap: no forward move can win from here (the level's move
    // graph says so once it is built).
    bool InTrap();
    // The trap finder of the level being played (none while its move graph is being built, or
    // when the graph stopped at its budget).
    TrapFinder* Traps();
    // After the second blocked swipe in a trap: the swipe that backs the train out, which the
    // guide hand shows until the next move.
    std::optional<Direction> BackUpHand() const { return m_backUpHand; }
    void GameFail();
    void EnterResultState();

    int GetThemeIndex() const;
    bool ResetTheme();
    void OnSkinChanged(int skinId);
    int GetCurrentPoints() const;
    void PlayPeopleSmileAnim();
    bool IsGameState() const { return GameState == rf::GameState::Gaming; }
    bool IsPlaying() const { return GameState == rf::GameState::Hall || GameState == rf::GameState::Gaming; }

    void OnPointerDown(PointerEventData& eventData);
    void OnPointerUp(PointerEventData& eventData);
    void OnDrag(PointerEventData& eventData);

    void ShowGuide() {}
    void CloseGuide() {}
    void OnOpenSettingScreen() {}
    void OnCloseSettingScreen() {}

    // The swipe threshold in pixels of the live controller's TouchDist on this screen (the
    // default TouchDist without one): what the window's keys and the runner's swipes travel.
    static float CurrentSwipeThreshold(int screenWidth);
    // The theme index of the live controller, 0 without one.
    static int CurrentThemeIndex();
    // Train-look points a level adds.
    static int PointsStep(int level);
    // The passenger's animation number: 1 on odd levels, 2 on even ones.
    static int PersonIndex(int level);
    // The last error that stopped a level load (empty after a good load).
    const std::string& LoadError() const { return m_loadError; }

private:
    Routine ResetRoutine();
    Routine SuccessRoutine();
    Routine HitArrowRoutine();
    Routine FailRoutine();
    void StopParticles();
    void ShakeCamera();
    void PlaySound(const std::string& clip);

    LevelSession m_session;
    std::optional<LevelSource> m_sourceOverride;
    bool m_stageReady = false;
    float m_progress = 0;
    int m_score = 0;
    bool m_hasShowGuiding = false;
    bool m_startView = false;
    SwipeDetectors m_swipes;   // one per pointer that is down on the touch surface
    int m_swipeFrame = -1;     // the frame and pointer of the last swipe acted on
    int m_swipePointer = -1;
    int m_currentLevel = 1;
    int m_skinHandler = 0;
    int m_carLookHandler = 0;
    bool m_interstitialAnswered = false;
    TrapFinder m_traps;
    int m_trapBumps = 0;  // blocked swipes in a row while trapped
    std::optional<Direction> m_backUpHand;
    bool m_winKept = false;      // this level's win is stored
    bool m_celebrating = false;  // the success sequence runs on to its popup
    Quat m_cameraRot;
    Vec3 m_cameraPos;
    float m_camStartFov = 60;
    float m_camFov2 = 100;
    RoutineHandle m_hitArrowCo;
    Tween m_shake;
    std::string m_loadError;
    int m_levelsSkipped = 0;  // broken levels passed over in a row
    PlayKind m_playKind = PlayKind::Next;
    int m_dailyDay = 0;
    int m_hintsTaken = 0;
    int m_extraWins = 0;  // replays and dailies won this run
    DailyResult m_lastDaily;
    void RecordWin();
    // Broken levels passed over since the stored level m_skippedFrom; reset when it changes.
    int m_levelsPassedOver = 0;
    int m_skippedFrom = 0;
    static constexpr const char* kNoLevelNotice = "no-level-loads";
};

}  // namespace rf
