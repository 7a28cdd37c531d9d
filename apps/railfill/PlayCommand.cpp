#include "apps/railfill/PlayCommand.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "apps/railfill/GameDump.h"
#include "apps/railfill/PlayScript.h"
#include "content/Content.h"
#include "content/look/ad_view.h"
#include "engine/audio/audio.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/resources/resources.h"
#include "engine/settings/data_folder.h"
#include "engine/settings/prefs.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_query.h"
#include "game/ads/Logger.h"
#include "game/level/GamePlay.h"
#include "game/level/Snake.h"
#include "game/ui/PopupByName.h"
#include "render/sdl/offscreen.h"
#include "sdk/ads/AdSandbox.h"
#include "sdk/analytics/EventLog.h"
#include "sdk/remote_config/RemoteFolder.h"

namespace rf::play {

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kScreenshotWidth = 720;
constexpr int kScreenshotHeight = 1280;

const char* const kUsage =
    "usage: railfill play [--data DIR] [--levels DIR] [--remote DIR] [--ads FILE]\n"
    "                     [--device android|ios|desktop] [--country CC] [--seed N]\n"
    "                     (--do \"cmd; cmd\" | --script FILE)\n"
    "commands: swipe up|down|left|right, tap NAME, open POPUP, wait SECONDS, frames N, screenshot FILE,\n"
    "          dump FILE\n";

struct Options {
    std::string data, levels, remote, ads, country;
    Platform platform = Platform::Android;
    std::optional<uint32_t> seed;
    Script script;
    bool haveScript = false;
    bool adsLog = false;  // the ad subsystem's "[ads]" lines, echoed on the console
};

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& problem) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                problem = a + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--ads-log") {
            o.adsLog = true;
            continue;
        }
        if (a == "--data" || a == "--levels" || a == "--remote" || a == "--ads" || a == "--country" ||
            a == "--device" || a == "--seed" || a == "--do" || a == "--script") {
            auto v = value();
            if (!v) return std::nullopt;
            if (a == "--data") o.data = *v;
            if (a == "--levels") o.levels = *v;
            if (a == "--remote") o.remote = *v;
            if (a == "--ads") o.ads = *v;
            if (a == "--country") {
                if (v->size() != 2) {
                    problem = "--country needs a two-letter country code, not '" + *v + "'";
                    return std::nullopt;
                }
                o.country = *v;
            }
            if (a == "--device") {
                if (*v == "android")
                    o.platform = Platform::Android;
                else if (*v == "ios")
                    o.platform = Platform::IPhonePlayer;
                else if (*v == "desktop")
                    o.platform = Platform::Desktop;
                else {
                    problem = "--device is android, ios or desktop, not '" + *v + "'";
                    return std::nullopt;
                }
            }
            if (a == "--seed") {
                char* end = nullptr;
                unsigned long long n = std::strtoull(v->c_str(), &end, 10);
                if (v->empty() || *end != '\0' || n > 0xFFFFFFFFull) {
                    problem = "--seed needs a whole number from 0 to 4294967295, not '" + *v + "'";
                    return std::nullopt;
                }
                o.seed = static_cast<uint32_t>(n);
            }
            if (a == "--do" || a == "--script") {
                if (o.haveScript) {
                    problem = "give one script: --do or --script, once";
                    return std::nullopt;
                }
                o.haveScript = true;
                if (a == "--do") {
                    o.script = ParseInlineScript(*v);
                } else {
                    std::ifstream in(*v);
                    if (!in) {
                        problem = "the script file '" + *v + "' cannot be read";
                        return std::nullopt;
                    }
                    std::stringstream text;
                    text << in.rdbuf();
                    o.script = ParseScriptText(text.str());
                }
            }
        } else {
            problem = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

// One headless run of the game.
class Session {
public:
    Session(const Options& options, std::ostream& out, std::ostream& err)
        : m_options(options), m_out(out), m_err(err) {}

    bool Setup() {
        // Every clock is simulated: the wall clock starts at the host's present and then
        // advances by exactly one frame per frame, like game and real time.
        WallClock::UseHostClock();
        WallClock::SetSimulated(WallClock::NowMs());

        Device::Reset();
        Device::Profile().platform = m_options.platform;
        if (!m_options.country.empty()) Device::Profile().country = m_options.country;

        Resources::Reset();
        if (!m_options.levels.empty()) {
            Resources::SetOverride("Table", m_options.levels);
            Resources::SetOverride("levels", m_options.levels);
        }

        std::string folder = DataFolder::Resolve(m_options.data);
        SettingsOpenReport report;
        Prefs::Use(OpenSettingsStore(folder, &report));
        if (!report.persistent)
            m_err << "railfill play: the settings cannot be kept in " << folder
                  << "; playing on a fresh store\n";
        EventLog::SetDataFolder(folder);

        RemoteFolder::Set(m_options.remote.empty() ? std::string(RAILFILL_SOURCE_ASSETS) + "/remote"
                                                   : m_options.remote);
        std::string ads = m_options.ads.empty() ? AdSandbox::DefaultConfigPath() : m_options.ads;
        if (!m_options.ads.empty() || std::ifstream(ads).good()) {
            for (const std::string& p : AdSandbox::LoadFile(ads)) m_err << "railfill play: " << p << "\n";
        }
        AdSandbox::SetAutoClose(true);
        // Shown ads are drawn as in the window, so screenshots show them; they end by themselves.
        static look::AdOverlayView adView;
        AdSandbox::SetView(&adView);
        if (m_options.seed) {
            Random::InitState(static_cast<int>(*m_options.seed));
            AdSandbox::SetSeed(*m_options.seed);
        }
        Audio::SetDevice(std::make_shared<NullAudioDevice>());
        Audio::ClearPlayed();
        Log::SetEchoLevel(m_options.adsLog ? LogLevel::Info : LogLevel::Warning);
        if (m_options.adsLog) Logger::Enable = true;
        Log::ClearRecent();
        Input::Reset();
        EventSystem::Current()->Reset();

        content::RegisterAll();
        m_world = std::make_unique<World>();
        m_world->LoadSceneNow(content::kStartupScene);
        m_world->Step(kFrame);  // the launch component loads the main scene at the end of this frame
        // The game flow seeds the shared generator from the clock when it wakes; a given seed wins.
        if (m_options.seed) Random::InitState(static_cast<int>(*m_options.seed));
        return true;
    }

    // Runs the script; false (with the message written) when a command fails.
    bool Run() {
        for (const ScriptCommand& c : m_options.script.commands) {
            std::string problem;
            if (!Execute(c, problem)) {
                m_err << "railfill play: " << ScriptError{c.line, problem}.Describe() << "\n";
                return false;
            }
        }
        return true;
    }

private:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_world->Step(kFrame);
    }

    // A swipe only starts the train on the next frames, so a still train counts once it has
    // stayed still for a few frames in a row.
    void Settle() {
        const int kMaxFrames = 30 * 60, kStillFrames = 3;
        int still = 0;
        for (int i = 0; i < kMaxFrames && still < kStillFrames; ++i) {
            m_world->Step(kFrame);
            GamePlay* flow = GamePlay::Instance.Get();
            bool moving = flow && flow->Snake && flow->Snake->IsMoving;
            still = moving ? 0 : still + 1;
        }
    }

    float DragThreshold() const {
        float dist = GamePlay::Instance ? GamePlay::Instance->TouchDist : 100.f;
        return dist / 720.f * static_cast<float>(Screen::width());
    }

    // A point of the touch surface that no other UI object covers.
    Vec2 SwipeStart() const {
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

    void Swipe(Direction d) {
        EventSystem& es = *EventSystem::Current();
        Vec2 start = SwipeStart();
        Vec3 v = DirectionVector(d);
        Vec2 step = Vec2{v.x, v.y} * (DragThreshold() * 1.5f / 4.f);
        es.InjectPointerDown(start);
        Frames(1);
        Vec2 p = start;
        for (int i = 0; i < 4; ++i) {
            p = p + step;
            es.InjectPointerMove(p);
            Frames(1);
        }
        es.InjectPointerUp(p);
        Frames(1);
    }

    bool HasObjectNamed(const std::string& name) const {
        for (auto& root : m_world->Roots())
            if (root->name == name || root->FindDescendant(name)) return true;
        return false;
    }

    bool Tap(const std::string& name, std::string& problem) {
        auto target = FindUITarget(*m_world, name);
        if (!target && HasObjectNamed(name)) {
            // An object that is there but switched off, like a popup button not shown yet.
            std::string note = "tap " + name + ": it is hidden; nothing happens";
            m_out << note << "\n";
            Log::Info(note);
            return true;
        }
        if (!target) {
            problem = "tap " + name + ": no active UI object has that name";
            return false;
        }
        std::string why;
        if (!target->visible)
            why = "it is hidden";
        else if (!target->interactable)
            why = "it is not interactable";
        else if (!target->hitTarget)
            why = "another object covers its centre";
        if (!why.empty()) {
            std::string note = "tap " + name + ": " + why + "; nothing happens";
            m_out << note << "\n";
            Log::Info(note);
            return true;
        }
        EventSystem& es = *EventSystem::Current();
        es.InjectPointerDown(target->screenCenter);
        Frames(1);
        es.InjectPointerUp(target->screenCenter);
        Frames(1);
        return true;
    }

    bool Dump(const std::string& file, std::string& problem) {
        // One top-level entry per line, each value compact: readable and easy to diff.
        Json d = DumpGame(*m_world);
        std::string text = "{";
        bool first = true;
        for (auto it = d.begin(); it != d.end(); ++it) {
            text += first ? "\n " : ",\n ";
            first = false;
            text += Json(it.key()).dump() + ":" + it.value().dump();
        }
        text += "\n}\n";
        if (file == "-") {
            m_out << text;
            return true;
        }
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        if (!f || !(f << text) || !f.flush()) {
            problem = "dump: cannot write '" + file + "'";
            return false;
        }
        return true;
    }

    bool Execute(const ScriptCommand& c, std::string& problem) {
        switch (c.kind) {
            case CommandKind::Swipe:
                Swipe(c.direction);
                return true;
            case CommandKind::Tap:
                return Tap(c.argument, problem);
            case CommandKind::Open: {
                // The main scene's first frame enters play, which clears every popup: open after it.
                for (int i = 0;
                     i < 10 && (!GamePlay::Instance || GamePlay::Instance->GameState == GameState::Hall); ++i)
                    Frames(1);
                std::string why;
                if (!OpenPopupByName(c.argument, &why)) {
                    problem = "open " + c.argument + ": " + why;
                    return false;
                }
                Frames(1);  // the popup starts
                return true;
            }
            case CommandKind::Wait:
                Frames(static_cast<int>(std::lround(c.seconds * 60.0)));
                return true;
            case CommandKind::Frames:
                Frames(c.frames);
                return true;
            case CommandKind::Settle:
                Settle();
                return true;
            case CommandKind::Screenshot: {
                std::string error;
                if (!RenderFrameToPng(*m_world, kScreenshotWidth, kScreenshotHeight, c.argument, &error)) {
                    problem = "screenshot: " + error;
                    return false;
                }
                return true;
            }
            case CommandKind::Dump:
                return Dump(c.argument, problem);
        }
        return true;
    }

    const Options& m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    std::unique_ptr<World> m_world;
};

}  // namespace

int PlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string problem;
    std::optional<Options> options = ParseOptions(args, problem);
    if (!options) {
        err << "railfill play: " << problem << "\n" << kUsage;
        return 2;
    }
    if (options->script.error) {
        err << "railfill play: " << options->script.error->Describe() << "\n";
        return 2;
    }
    Session session(*options, out, err);
    if (!session.Setup()) return 2;
    return session.Run() ? 0 : 2;
}

}  // namespace rf::play
