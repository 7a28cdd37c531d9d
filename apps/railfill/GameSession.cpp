#include "apps/railfill/GameSession.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include <unistd.h>

#include "content/Content.h"
#include "engine/time.h"
#include "engine/audio/audio.h"
#include "engine/json.h"
#include "engine/notice.h"
#include "engine/resources/resources.h"
#include "engine/settings/data_folder.h"
#include "engine/settings/prefs.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_query.h"
#include "game/framework/RandomTools.h"
#include "game/level/GamePlay.h"
#include "game/level/Snake.h"
#include "render/sdl/offscreen.h"
#include "sdk/ads/AdSandbox.h"
#include "sdk/analytics/EventLog.h"
#include "sdk/analytics/GameAnalytics.h"
#include "sdk/remote_config/RemoteFolder.h"

namespace rf {

void WriteAdsOffRemote(const std::string& from, const std::string& to, std::ostream& err) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::create_directories(to, ec);
    if (ec) {
        err << "railfill: cannot make the ads-off remote folder " << to << ": " << ec.message() << "\n";
        return;
    }
    Json values = {{"ready", true}, {"values", Json::object()}};
    if (fs::is_directory(from, ec)) {
        for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
            if (!e.is_regular_file(ec)) continue;
            const std::string name = e.path().filename().string();
            if (name == "values.json") {
                try {
                    values = ParseJsonFile(e.path().string(), e.path().string());
                    if (!values.is_object()) values = Json::object();
                    if (!values.contains("values") || !values["values"].is_object()) values["values"] = Json::object();
                } catch (const std::exception& problem) {
                    err << "railfill: " << problem.what() << "; the ads-off values start empty\n";
                    values = {{"ready", true}, {"values", Json::object()}};
                }
            } else {
                fs::copy_file(e.path(), fs::path(to) / name, fs::copy_options::overwrite_existing, ec);
            }
        }
    }
    values["values"]["show_ad"] = "0";
    std::ofstream out(fs::path(to) / "values.json");
    out << values.dump(2) << "\n";
    if (!out) err << "railfill: cannot write the ads-off remote values in " << to << "\n";
}

int64_t SeededClockStartMs(uint32_t seed) {
    // 2025-01-01 00:00:00 plus one minute and a few milliseconds per seed, wrapping after a year,
    // so seeds also differ in the clock's milliseconds (which some draws start from).
    constexpr int64_t kEpochMs = 1'735'689'600'000;
    constexpr int64_t kYearMs = 365LL * 24 * 3600 * 1000;
    return kEpochMs + (static_cast<int64_t>(seed) * 60'007) % kYearMs;
}

std::unique_ptr<GameSession> GameSession::Start(const SessionOptions& options, std::ostream& err) {
    std::unique_ptr<GameSession> s(new GameSession());
    s->m_options = options;

    WallClock::UseHostClock();
    // Headless, the wall clock starts at the host's present (with a seed, at an instant the seed
    // fixes, so a run repeats to the millisecond) and then moves one frame per frame.
    // --now sets the instant itself, with or without a seed.
    if (!options.hostClock)
        WallClock::SetSimulated(options.nowMs   ? *options.nowMs
                                : options.seed ? SeededClockStartMs(*options.seed)
                                               : WallClock::NowMs());

    Device::Reset();
    Device::Profile().platform = options.platform;
    Device::Profile().screenWidth = options.screenWidth;
    Device::Profile().screenHeight = options.screenHeight;
    Device::Profile().pointsPerPixel = options.pointsPerPixel;
    Device::Profile().safeInsets = options.safeInsets;
    if (!options.country.empty()) Device::Profile().country = options.country;

    Resources::Reset();
    if (!options.levels.empty()) {
        Resources::SetOverride("Table", options.levels);
        Resources::SetOverride("levels", options.levels);
    }

    s->m_dataFolder = DataFolder::Resolve(options.data);
    // A store that cannot be written says so once itself, and play goes on in memory.
    PlayerNotice::Reset();
    Prefs::Use(OpenSettingsStore(s->m_dataFolder));
    EventLog::SetDataFolder(s->m_dataFolder);

    std::string remote = options.remote.empty() ? Resources::Root() + "/remote" : options.remote;
    if (options.adsOff) {
        // A folder of the run's own, so that two runs side by side do not share it.
        static int runs = 0;
        std::string own = (std::filesystem::temp_directory_path() /
                           ("railfill-ads-off-" + std::to_string(::getpid()) + "-" + std::to_string(++runs)))
                              .string();
        WriteAdsOffRemote(remote, own, err);
        remote = s->m_ownRemote = own;
    }
    RemoteFolder::Set(remote);
    // A session that follows another in this process reads its own remote values, not the last's.
    GameAnalytics::Reset();
    std::string ads = options.ads.empty() ? AdSandbox::DefaultConfigPath() : options.ads;
    std::error_code missing;  // an existence check that, unlike opening, cannot block on a FIFO
    if (!options.ads.empty() || std::filesystem::exists(ads, missing))
        for (const std::string& p : AdSandbox::LoadFile(ads)) err << "railfill: " << p << "\n";
    AdSandbox::SetAutoClose(options.autoCloseAds);
    if (options.seed) {
        Random::FixRunSeed(*options.seed);
        RandomTools::InitState(static_cast<int>(*options.seed));
        AdSandbox::SetSeed(*options.seed);
    } else {
        Random::ReleaseRunSeed();
        RandomTools::ResetGenerator();
    }
    Audio::SetDevice(std::make_shared<NullAudioDevice>());
    Audio::ClearPlayed();
    Log::SetEchoLevel(LogLevel::Warning);
    Log::ClearRecent();
    Input::Reset();
    EventSystem::Current()->Reset();

    content::RegisterAll();
    s->m_world = std::make_unique<World>();
    s->m_world->LoadSceneNow(content::kStartupScene);
    s->m_world->Step(kFrame);  // the launch component loads the main scene at the end of this frame
    // Start the play stream afresh from the seed, whatever start-up drew.
    if (options.seed) Random::InitState(static_cast<int>(*options.seed));
    return s;
}

GameSession::~GameSession() {
    m_world.reset();
    Prefs::Use(nullptr);
    if (!m_ownRemote.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_ownRemote, ec);
    }
}

void GameSession::Frames(int n) {
    for (int i = 0; i < n; ++i) m_world->Step(kFrame);
}

namespace {

// A point of the touch surface that no other UI object covers.
Vec2 SwipeStart() {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Vec2 candidates[] = {{w * 0.5f, h * 0.45f},
                               {w * 0.5f, h * 0.3f},
                               {w * 0.5f, h * 0.6f},
                               {w * 0.3f, h * 0.45f},
                               {w * 0.7f, h * 0.45f}};
    for (Vec2 p : candidates) {
        SceneObject* hit = EventSystem::Current()->RaycastTopmost(p);
        if (hit && hit->name == "TouchPad") return p;
    }
    return candidates[0];
}

}  // namespace

void GameSession::Swipe(Direction d, int pointerId) {
    EventSystem& es = *EventSystem::Current();
    Vec2 start = SwipeStart();
    Vec3 v = DirectionVector(d);
    Vec2 step = Vec2{v.x, v.y} * (GamePlay::CurrentSwipeThreshold(Screen::width()) * 1.5f / 4.f);
    es.InjectPointerDown(start, pointerId);
    Frames(1);
    Vec2 p = start;
    for (int i = 0; i < 4; ++i) {
        p = p + step;
        es.InjectPointerMove(p, pointerId);
        Frames(1);
    }
    es.InjectPointerUp(p, pointerId);
    Frames(1);
}

void GameSession::Finger(int pointerId, play::FingerAction action, Vec2 at) {
    EventSystem& es = *EventSystem::Current();
    switch (action) {
        case play::FingerAction::Down:
            es.InjectPointerDown(at, pointerId);
            break;
        case play::FingerAction::Move:
            es.InjectPointerMove(at, pointerId);
            break;
        case play::FingerAction::Up:
            // Up where it was: the event system keeps each pointer's last position.
            if (const PointerEventData* d = es.PointerData(pointerId)) es.InjectPointerUp(d->position, pointerId);
            break;
    }
    Frames(1);
}

bool GameSession::Tap(const std::string& name) {
    auto target = FindUITarget(*m_world, name);
    if (!target || !target->visible || !target->interactable || !target->hitTarget) return false;
    EventSystem& es = *EventSystem::Current();
    es.InjectPointerDown(target->screenCenter);
    Frames(1);
    es.InjectPointerUp(target->screenCenter);
    Frames(1);
    return true;
}

// A swipe only starts the train on the frames after it, so the train counts as standing
// once it has stayed still for a few frames in a row.
void GameSession::WaitForTrain(float maxSeconds) {
    const int kStillFrames = 3;
    int still = 0;
    for (int i = 0; i < static_cast<int>(maxSeconds * 60) && still < kStillFrames; ++i) {
        Step();
        Snake* snake = GamePlay::Instance ? GamePlay::Instance->Snake.Get() : nullptr;
        still = snake && snake->IsMoving ? 0 : still + 1;
    }
}

bool GameSession::Screenshot(const std::string& path, std::string* error) {
    return RenderFrameToPng(*m_world, Screen::width(), Screen::height(), path, error);
}

}  // namespace rf
