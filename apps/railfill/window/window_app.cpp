#include "apps/railfill/window/window_app.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ostream>

#include "apps/railfill/platform/controller_rumble.h"
#include "apps/railfill/platform/pointer_input.h"
#include "apps/railfill/platform/sdl_audio_device.h"
#include "apps/railfill/window/demo.h"
#include "content/look/ad_view.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/share.h"
#include "render/sdl/window_renderer.h"
#include "sdk/ads/AdSandbox.h"

namespace rf {

namespace {

using Clock = std::chrono::steady_clock;

// Set as the first thing the program does, for the first-frame figure.
const Clock::time_point kProcessStart = Clock::now();

// A variable that is set but empty counts as not set.
bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Frames per second the display shows; 60 when it does not say.
int RefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

// Shuts SDL down on the return paths after its declaration. It is declared before the renderer,
// session and audio device, so it is destroyed after them.
struct SdlGuard {
    ~SdlGuard() { SDL_Quit(); }
};

}  // namespace

bool HasDisplay() {
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER");
}

int RunWindow(const WindowOptions& options, std::ostream& out, std::ostream& err, bool& noDisplay) {
    noDisplay = false;
    // Pictures are scaled smoothly; touches also arrive as mouse events, which input skips.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        noDisplay = true;
        err << "railfill: no window can be opened here (" << SDL_GetError() << ")\n";
        return 1;
    }
    SdlGuard quit;
    // Without a usable desktop session SDL falls back to drawing nowhere; that is no window.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !Set("SDL_VIDEODRIVER")) {
        noDisplay = true;
        err << "railfill: no window can be opened here (no X11 or Wayland display answers)\n";
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Railfill", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        noDisplay = true;
        err << "railfill: no window can be opened here (" << SDL_GetError() << ")\n";
        return 1;
    }
    SDL_SetWindowMinimumSize(window, 180, 320);
    // The renderer belongs to the window: it must go first.
    auto renderer = std::make_unique<WindowRenderer>(window);
    if (!renderer->Valid()) {
        err << "railfill: the window cannot be drawn into (" << SDL_GetError() << ")\n";
        renderer.reset();
        SDL_DestroyWindow(window);
        return 1;
    }

    // The daily's share card copies its text to the desktop's clipboard.
    Share::SetHandler([](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });

    SessionOptions so = options.session;
    so.hostClock = true;
    so.autoCloseAds = false;  // a shown ad waits for its close button
    std::unique_ptr<GameSession> session = GameSession::Start(so, err);

    // Sound: without an output device the game plays on silently.
    std::shared_ptr<SdlAudioDevice> audio;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        std::string why;
        audio = SdlAudioDevice::Open(&why);
        if (audio)
            Audio::SetDevice(audio);
        else
            Log::Warning("window: no sound output (" + why + "); playing silently");
    } else {
        Log::Warning(std::string("window: no sound (") + SDL_GetError() + "); playing silently");
    }
    std::unique_ptr<ControllerRumble> rumble;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) rumble = std::make_unique<ControllerRumble>();
    Device::SetUrlOpener([](const std::string& url) { SDL_OpenURL(url.c_str()); });
    // The device's default vibration is a long buzz.
    ControllerRumble* pad = rumble.get();
    Device::SetVibrateHandler([pad] {
        if (pad) pad->Play({"continuous", 0.8f, 0.5f, 0.4f});
    });
    look::AdOverlayView adView;
    AdSandbox::SetView(&adView);

    PointerInput input;
    const double frameSeconds = 1.0 / RefreshRate(window);
    bool running = true, paused = false;
    Clock::time_point last = Clock::now();
    while (running) {
        SDL_Event e;
        // While minimised nothing is stepped or drawn: wait for the window to come back.
        bool have = paused ? SDL_WaitEventTimeout(&e, 250) != 0 : SDL_PollEvent(&e) != 0;
        while (have) {
            if (e.type == SDL_QUIT) running = false;
            if (e.type == SDL_WINDOWEVENT) {
                bool minimise =
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN;
                bool restore = e.window.event == SDL_WINDOWEVENT_RESTORED ||
                               e.window.event == SDL_WINDOWEVENT_SHOWN ||
                               e.window.event == SDL_WINDOWEVENT_MAXIMIZED;
                if (minimise && !paused) {
                    paused = true;
                    session->world().SetApplicationPaused(true);
                    if (audio) audio->SetPaused(true);
                } else if (restore && paused) {
                    paused = false;
                    session->world().SetApplicationPaused(false);
                    if (audio) audio->SetPaused(false);
                    last = Clock::now();  // the time away is not one long frame
                }
            }
            if (rumble) rumble->Handle(e);
            input.Handle(e, MappingFor(window, *renderer));
            have = SDL_PollEvent(&e) != 0;
        }
        if (!running) break;
        if (paused) continue;

        Clock::time_point now = Clock::now();
        float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.f, 0.1f);
        last = now;
        session->Step(dt);
        if (audio) audio->SyncListener();
        renderer->RenderFrame(session->world());

        if (options.firstFrameOnly) {
            auto ms = std::chrono::duration<double, std::milli>(Clock::now() - kProcessStart).count();
            out << "railfill: first frame shown " << static_cast<long>(ms + 0.5) << " ms after start"
                << std::endl;
            break;
        }
        // Presenting waits for the display where vsync works; elsewhere (a virtual display) the
        // loop keeps to the refresh rate by itself.
        double spent = std::chrono::duration<double>(Clock::now() - now).count();
        if (spent < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
    }

    AdSandbox::SetView(nullptr);
    Audio::SetDevice(nullptr);
    Device::SetUrlOpener(nullptr);
    Device::SetVibrateHandler(nullptr);
    session.reset();
    Share::SetHandler(nullptr);  // SDL goes before the handler would
    rumble.reset();
    audio.reset();
    renderer.reset();
    SDL_DestroyWindow(window);
    return 0;
}

int RunGame(const GameOptions& options, std::ostream& out, std::ostream& err) {
    const WindowOptions& w = options.window;
    const std::string& screenshot = options.screenshot;
    DemoOptions d;
    d.folder = options.demoFolder;
    if (!screenshot.empty()) {
        std::unique_ptr<GameSession> s = GameSession::Start(w.session, err);
        s->Seconds(1.5f);  // the start view settles: the level is built and the screens are in place
        std::string error;
        if (!s->Screenshot(screenshot, &error)) {
            err << "railfill: the screenshot cannot be written: " << error << "\n";
            return 1;
        }
        out << "railfill: wrote " << screenshot << "\n";
        return 0;
    }
    d.session = w.session;
    if (options.demo) return RunDemo(d, out, err);

    if (!HasDisplay()) {
        err << "railfill: there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set).\n";
        if (w.firstFrameOnly) return 1;
        return RunDemo(d, out, err);
    }
    bool noDisplay = false;
    int status = RunWindow(w, out, err, noDisplay);
    if (noDisplay && !w.firstFrameOnly) return RunDemo(d, out, err);
    return status;
}

}  // namespace rf
