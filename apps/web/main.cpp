// railfill for the web: the whole game on a canvas that fills the page at the
// phone's own shape, stepped by the browser's animation frames. The page
// (site/page.js) mounts the stored data folder before this starts.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "apps/railfill/GameDump.h"
#include "apps/railfill/GameSession.h"
#include "apps/railfill/platform/announcer.h"
#include "apps/railfill/platform/pointer_input.h"
#include "apps/railfill/platform/sdl_audio_device.h"
#include "apps/web/browser.h"
#include "content/look/ad_view.h"
#include "content/look/scene_look.h"
#include "content/look/sprites.h"
#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/motion.h"
#include "engine/settings/data_folder.h"
#include "engine/share.h"
#include "engine/device.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "game/core/Game.h"
#include "game/feedback/Vibrator.h"
#include "game/player/User.h"
#include "render/sdl/sdl_backend.h"
#include "render/sdl/window_renderer.h"
#include "sdk/ads/AdSandbox.h"
#include "sdk/haptics/Haptics.h"

namespace rf::web {
namespace {

// The game's screen takes the play area's shape, so the picture fills it whatever the shape:
// 720 units across a portrait screen (taller phones show more above and below), 1280 units up
// a screen wider than 9:16 (a tablet, a phone on its side, a desktop window show more at the
// sides, and the UI keeps its size by the height).
constexpr int kGameWidth = 720;
constexpr int kGameHeight = 1280;
constexpr int kLongestSide = 4 * kGameHeight;  // past this the shape is a sliver: letterboxed

constexpr int kPulseMs = 12;  // a tick, under the 15 ms that still reads as a tap, not a buzz

struct GameSize {
    int width = kGameWidth, height = kGameHeight;
};

GameSize GameSizeFor(const CssSize& area) {
    if (area.width <= 0 || area.height <= 0) return {};
    const double aspect = static_cast<double>(area.width) / area.height;
    if (aspect * kGameHeight <= kGameWidth)
        return {kGameWidth, static_cast<int>(std::min<long>(std::lround(kGameWidth / aspect), kLongestSide))};
    return {static_cast<int>(std::min<long>(std::lround(kGameHeight * aspect), kLongestSide)), kGameHeight};
}

// What the game's screen is on this page: its size, how large its pixels are (CSS pixels per
// game pixel, so that controls keep a finger's size: Canvas::kMinUnitPoints) and the safe
// area's insets in its pixels.
struct ScreenFacts {
    GameSize size;
    float pointsPerPixel = 0;
    ScreenInsets insets;
};

ScreenFacts ScreenFactsFor(const CssSize& area, const CssInsets& safe) {
    ScreenFacts f;
    f.size = GameSizeFor(area);
    if (area.width <= 0 || area.height <= 0) return f;
    f.pointsPerPixel = static_cast<float>(area.height) / static_cast<float>(f.size.height);
    auto px = [&](double css) { return static_cast<float>(std::clamp(css, 0.0, 1e4)) / f.pointsPerPixel; };
    f.insets = {px(safe.top), px(safe.right), px(safe.bottom), px(safe.left)};
    return f;
}

struct WebGame {
    SDL_Window* window = nullptr;
    std::unique_ptr<WindowRenderer> renderer;
    std::unique_ptr<GameSession> session;
    std::shared_ptr<SdlAudioDevice> audio;
    bool audioTried = false;
    bool touched = false;  // a touch, click or key: the browser lets sound start after one
    PointerInput input;
    look::AdOverlayView adView;
    Announcer announcer;
    std::optional<Vec2> keyPress;  // a button pressed by a key, let go on the next frame
    double lastMs = 0;
    double lastInputMs = 0;  // the latest touch, click or key
    bool paused = false;
    bool shown = false;
    std::string lastPress;  // the UI object the latest press went to, for tests
};
WebGame* g_game = nullptr;
// After this long without a touch, click or key the idle loops hold (engine/motion.h).
constexpr double kQuietMs = 3000;

// The page's sound starts only once the sound is on and the player has touched the page:
// an audio context costs the browser a whole process, so a silent game makes none.
void StartSoundWhenWanted() {
    WebGame& g = *g_game;
    if (g.audio || g.audioTried || !g.touched || AudioListener::volume <= 0) return;
    g.audioTried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("web: no sound (") + SDL_GetError() + "); playing silently");
        return;
    }
    std::string why;
    g.audio = SdlAudioDevice::Open(&why);
    if (!g.audio) {
        Log::Warning("web: no sound output (" + why + "); playing silently");
        return;
    }
    Audio::SetDevice(g.audio);
    g.audio->SetPaused(g.paused);
}

// Enter plays (starts the level, goes on to the next) and Escape closes what is open: the
// first of these buttons that is shown and would take a press at its centre.
const char* const kEnterButtons[] = {"BtnNext", "BtnStart", "BtnRevive", "BtnUse"};
const char* const kEscapeButtons[] = {"BtnClose", "BtnNoThanks", "BtnCancel", "BtnSkip"};

bool PressFirstOf(const char* const* names, size_t count) {
    WebGame& g = *g_game;
    if (g.keyPress) return true;
    for (size_t i = 0; i < count; ++i) {
        auto t = FindUITarget(g.session->world(), names[i]);
        if (!t || !t->visible || !t->interactable || !t->hitTarget) continue;
        EventSystem::Current()->InjectPointerDown(t->screenCenter, PointerInput::kKeyPointer);
        g.keyPress = t->screenCenter;
        g.lastPress = names[i];
        return true;
    }
    return false;
}

bool HandleKey(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    switch (e.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return PressFirstOf(kEnterButtons, std::size(kEnterButtons));
        case SDLK_ESCAPE:
            return PressFirstOf(kEscapeButtons, std::size(kEscapeButtons));
        default:
            return false;
    }
}

void SetPaused(bool paused) {
    WebGame& g = *g_game;
    if (paused == g.paused) return;
    g.paused = paused;
    g.session->world().SetApplicationPaused(paused);
    if (g.audio) g.audio->SetPaused(paused);
    g.lastMs = emscripten_get_now();  // the time away is not one long frame
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    SetPaused(e->hidden != 0);
    return EM_FALSE;
}

// A turned phone or a resized window: the game takes the new shape at once and lays its
// screens out again; touches map through the new size from the next event on.
EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    CssSize area = PlayArea();
    if (area.width <= 0 || area.height <= 0) return EM_FALSE;
    SDL_SetWindowSize(g_game->window, area.width, area.height);
    // SDL sizes the drawing buffer but leaves the element's size as it found it at the start.
    emscripten_set_element_css_size("#canvas", area.width, area.height);
    const ScreenFacts facts = ScreenFactsFor(area, SafeArea());
    DeviceProfile& profile = Device::Profile();
    if (profile.screenWidth != facts.size.width || profile.screenHeight != facts.size.height ||
        profile.pointsPerPixel != facts.pointsPerPixel || !(profile.safeInsets == facts.insets)) {
        profile.screenWidth = facts.size.width;
        profile.screenHeight = facts.size.height;
        profile.pointsPerPixel = facts.pointsPerPixel;
        profile.safeInsets = facts.insets;
        for (Canvas* c : Canvas::InDrawOrder(g_game->session->world())) c->Refresh();
    }
    return EM_FALSE;
}

// The object that took the press of a pointer that is down (a button, not its caption).
std::string PressedObjectName() {
    for (int id = 0; id <= PointerInput::kKeyPointer + 8; ++id)
        if (const PointerEventData* p = EventSystem::Current()->PointerData(id))
            if (SceneObject* o = p->pointerPress ? p->pointerPress.Get() : p->rawPointerPress.Get()) return o->name;
    return "";
}

void Frame() {
    WebGame& g = *g_game;
    if (g.keyPress) {
        EventSystem::Current()->InjectPointerUp(*g.keyPress, PointerInput::kKeyPointer);
        g.keyPress.reset();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_FINGERDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_KEYDOWN) g.touched = true;
        if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_MOUSEBUTTONDOWN ||
            e.type == SDL_MOUSEMOTION || e.type == SDL_KEYDOWN)
            g.lastInputMs = emscripten_get_now();
        if (HandleKey(e)) continue;
        bool pointer = g.input.Handle(e, MappingFor(g.window, *g.renderer));
        if (pointer && (e.type == SDL_FINGERDOWN || e.type == SDL_MOUSEBUTTONDOWN)) g.lastPress = PressedObjectName();
    }
    if (g.paused) return;
    double now = emscripten_get_now();
    float dt = std::clamp(static_cast<float>((now - g.lastMs) / 1000.0), 0.f, 0.1f);
    g.lastMs = now;
    Motion::SetReduced(PrefersReducedMotion());
    // A screen nobody has touched for a while stops its idle loops, so it is still and draws nothing.
    Motion::SetAmbientHeld(now - g.lastInputMs > kQuietMs);
    g.session->Step(dt);
    StartSoundWhenWanted();
    if (g.audio) g.audio->SyncListener();
    // Only a frame that differs from the one on show is drawn: a still screen costs no GL work.
    g.renderer->RenderFrame(g.session->world());
    for (const std::string& text : g.announcer.Next(CurrentPlayFacts())) Announce(text);
    if (!g.shown) {
        g.shown = true;
        FirstFrameShown();
    }
}

// A new player's first screen's pictures, painted and made textures ahead in short tasks while
// the loading screen shows: painted by the first frame they made one long task that held the
// page up. Pieces under ~10 ms leave the page free for input between them; a picture another
// screen needs is painted by its frame as before.
const char* const kFirstPictures[] = {"bg/meadow",   "person/1_idle", "ui/icon_settings",
                                      "ui/icon_shop", "ui/icon_hint",  "ui/coin"};
constexpr double kPieceMs = 6;
constexpr int kBandRows = 8;

extern "C" void rf_next_task(void (*task)());  // library.js

void PaintAhead() {
    static size_t next = 0;
    static std::optional<look::BandPainter> painter;
    const double start = emscripten_get_now();
    while (emscripten_get_now() - start < kPieceMs) {
        if (!painter) {
            if (next == std::size(kFirstPictures)) {
                g_game->lastMs = g_game->lastInputMs = emscripten_get_now();
                emscripten_set_main_loop(Frame, 0, EM_FALSE);
                return;
            }
            painter.emplace(kFirstPictures[next++]);
        }
        if (!painter->Done()) {
            painter->PaintRows(kBandRows);
            continue;
        }
        // Handed to the GPU here too: the first frame's wait on the GPU process is shorter.
        SpriteImage& image = painter->Image();
        g_game->renderer->Backend().RegisterTexture(kFirstPictures[next - 1],
                                                    {image.width, image.height, std::move(image.rgba)});
        painter.reset();
    }
    rf_next_task(PaintAhead);
}

int Start() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "railfill: the canvas cannot be used (" << SDL_GetError() << ")\n";
        return 1;
    }
    // The session starts from the default asset root; the packed files are that default here.
    setenv("RAILFILL_ASSETS", kAssetsFolder, 1);
    CssSize area = PlayArea();
    g_game = new WebGame();
    WebGame& g = *g_game;
    g.window = SDL_CreateWindow("Railfill", 0, 0, std::max(area.width, 1), std::max(area.height, 1),
                                SDL_WINDOW_ALLOW_HIGHDPI);
    if (!g.window) {
        std::cerr << "railfill: no window on the canvas (" << SDL_GetError() << ")\n";
        return 1;
    }
    // WebGL always: the browser picks and runs the GPU (or its own software GL). The 2D picture
    // needs no depth or stencil buffer and no multisampling (the shapes' edges are smoothed by
    // the renderer itself): each would be another full-screen buffer in the GPU's memory.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    // The drawing buffer is kept from frame to frame, so that a frame paints only around what
    // moved: otherwise the browser hands over a blank buffer each frame and the whole picture
    // is filled again (with software GL, a full-screen pass is several milliseconds).
    EM_ASM({ EGL.contextAttributes.preserveDrawingBuffer = true; });
    g.renderer = std::make_unique<WindowRenderer>(g.window, DisplayFacts{"accelerated"});
    // The canvas keeps its picture between frames: a still one is never shown again.
    g.renderer->SetStillRepresent(false);
    // (?wholeframes paints every frame whole, for comparing in benchmarks.)
    g.renderer->SetPixelsKept(EM_ASM_INT({
        return typeof GLctx != "undefined" && GLctx && GLctx.getContextAttributes().preserveDrawingBuffer &&
               !new URLSearchParams(location.search).has("wholeframes") ? 1 : 0;
    }) != 0);
    if (!g.renderer->Valid()) {
        std::cerr << "railfill: the canvas cannot be drawn into (" << SDL_GetError() << ")\n";
        return 1;
    }

    SessionOptions so;
    so.data = kDataFolder;
    so.hostClock = true;
    so.autoCloseAds = false;  // a shown ad waits for its close button
    const ScreenFacts facts = ScreenFactsFor(area, SafeArea());
    so.screenWidth = facts.size.width;
    so.screenHeight = facts.size.height;
    so.pointsPerPixel = facts.pointsPerPixel;
    so.safeInsets = facts.insets;
    // Real players get no test ads: the sandbox plays only when the address asks for it.
    so.adsOff = !SandboxAdsAsked();
    // Every write that reaches the data folder goes on to IndexedDB before anything else happens.
    DataFolder::SetWriteListener(SaveDataFolder);
    g.session = GameSession::Start(so, std::cerr);
    // A test or benchmark may open a given level (the page's ?level=N); it counts as reached.
    if (int level = RequestedLevel(); level > 0) Game::User().SetLevelNum(level);
    SaveDataFolder();

    Device::SetUrlOpener(OpenInNewTab);
    Share::SetHandler(ShareText);
    Device::SetVibrateHandler([] { Vibrate(400); });
    // A phone's vibration motor is the whole device: one short tick per swipe, nothing longer.
    Vibrator::SetOnePulsePerMove(true);
    Haptics::SetRumbleHook([](const HapticRequest&) { Vibrate(kPulseMs); });
    AdSandbox::SetView(&g.adView);

    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
    rf_next_task(PaintAhead);  // in tasks of their own: this one is long already
    return 0;
}

std::string& Reply() {
    static std::string text;
    return text;
}

}  // namespace
}  // namespace rf::web

// For tests and debugging, through window.railfill (site/page.js).
extern "C" {

// The runner's dump of the running game, as JSON text.
EMSCRIPTEN_KEEPALIVE const char* railfill_dump() {
    using namespace rf::web;
    Reply() = g_game && g_game->session ? rf::play::DumpGameText(g_game->session->world()) : "null";
    return Reply().c_str();
}

// The rectangle of the named UI object as the runner's tap finds it, in CSS pixels from the
// canvas's top left: {"x","y","width","height"}, or null when it is not shown.
EMSCRIPTEN_KEEPALIVE const char* railfill_locate(const char* name) {
    using namespace rf;
    using namespace rf::web;
    Reply() = "null";
    if (!g_game || !g_game->session || !name) return Reply().c_str();
    auto target = FindUITarget(g_game->session->world(), name);
    if (!target || !target->visible) return Reply().c_str();
    ViewMapping m = MappingFor(g_game->window, *g_game->renderer);
    if (m.gameWidth <= 0 || m.gameHeight <= 0 || m.density <= 0) return Reply().c_str();
    const float sx = m.viewW / static_cast<float>(m.gameWidth) / m.density;
    const float sy = m.viewH / static_cast<float>(m.gameHeight) / m.density;
    const Rect& r = target->screenRect;  // game pixels, lower left, y up
    Json box = {{"x", m.viewX / m.density + r.x * sx},
                {"y", m.viewY / m.density + (static_cast<float>(m.gameHeight) - r.yMax()) * sy},
                {"width", r.width * sx},
                {"height", r.height * sy}};
    Reply() = box.dump();
    return Reply().c_str();
}

// What the screen shows, in CSS pixels from the canvas's top left, for the layout checks:
// "controls", the in-game screen's controls as the board's framing keeps clear of them (the
// outermost of each: a button, not its icon; "button" says which take presses), and "texts", every text drawn on a canvas with
// its font size (as set: a label that must shrink to fit its box draws smaller), and "buttons",
// every button shown on any canvas (a popup's too).
EMSCRIPTEN_KEEPALIVE const char* railfill_layout() {
    using namespace rf;
    using namespace rf::web;
    Reply() = "null";
    if (!g_game || !g_game->session) return Reply().c_str();
    const float points = Device::Profile().pointsPerPixel;
    const float screenH = static_cast<float>(Screen::height());
    auto css = [&](const Canvas& canvas, const Rect& r) {
        const float k = canvas.scaleFactor() * points;  // CSS pixels per canvas unit
        return Json{{"x", r.x * k}, {"y", (screenH / canvas.scaleFactor() - r.yMax()) * k},
                    {"width", r.width * k}, {"height", r.height * k}};
    };
    Json controls = Json::array(), texts = Json::array();
    look::PlayViewFraming::Controls shown;
    look::PlayViewFraming::ScreenControls(shown);
    for (size_t i = 0; i < shown.shown.size() && shown.canvas; ++i) {
        if (i < shown.coming.size() && shown.coming[i]) continue;  // kept clear for later, not shown yet
        const SceneObject& o = shown.shown[i]->gameObject();
        bool inner = false;  // under another control shown
        for (size_t k = 0; k < shown.shown.size() && !inner; ++k)
            for (const SceneObject* p = o.parent(); p && !inner; p = p->parent()) inner = p == &shown.shown[k]->gameObject();
        if (inner) continue;
        Json box = css(*shown.canvas, shown.shown[i]->GetWorldRect());
        box["name"] = o.name;
        box["button"] = o.GetComponent<Button>() != nullptr;  // else a picture: the level's pill, the coins
        controls.push_back(std::move(box));
    }
    for (Text* t : g_game->session->world().FindObjectsOfType<Text>()) {
        RectTransform* rect = t->rectTransform();
        Canvas* canvas = Canvas::RootCanvasOf(t->gameObject());
        if (!rect || !canvas || !canvas->isActiveAndEnabled() || !t->IsVisible() || t->text.empty() ||
            t->DrawColor().a <= 0)
            continue;
        const Rect world = rect->GetWorldRect();
        // A shrunk window shrinks its texts with it.
        const float shrink = rect->rect().height > 0 ? world.height / rect->rect().height : 1;
        Json box = css(*canvas, world);
        box["name"] = t->gameObject().name;
        box["text"] = t->text;
        box["size"] = static_cast<float>(t->fontSize) * shrink * canvas->scaleFactor() * points;
        texts.push_back(std::move(box));
    }
    Json buttons = Json::array();
    for (Button* b : g_game->session->world().FindObjectsOfType<Button>()) {
        RectTransform* rect = GetRect(b->gameObject());
        Canvas* canvas = Canvas::RootCanvasOf(b->gameObject());
        if (!rect || !canvas || !canvas->isActiveAndEnabled() || !DescribeUITarget(b->gameObject()).visible) continue;
        Json box = css(*canvas, rect->GetWorldRect());
        box["name"] = b->gameObject().name;
        buttons.push_back(std::move(box));
    }
    Reply() = Json{{"controls", std::move(controls)}, {"buttons", std::move(buttons)}, {"texts", std::move(texts)}}.dump();
    return Reply().c_str();
}

// The name of the UI object the latest touch or click was pressed on ("" for none).
EMSCRIPTEN_KEEPALIVE const char* railfill_last_press() {
    using namespace rf::web;
    Reply() = g_game ? g_game->lastPress : "";
    return Reply().c_str();
}

}  // extern "C"

int main() {
    return rf::web::Start();
}
