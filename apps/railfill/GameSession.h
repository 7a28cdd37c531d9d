#pragma once
// The real game started the way `railfill play` starts it (data folder,
// level pack, remote documents, ad sandbox, device, seed), for the window,
// the headless demo and screenshots. Headless every clock follows the frame
// step; in the window they follow the host.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/engine.h"
#include "apps/railfill/PlayScript.h"
#include "game/level/Direction.h"

namespace rf {

struct SessionOptions {
    std::string data, levels, remote, ads, country;
    Platform platform = Platform::Android;
    std::optional<uint32_t> seed;
    std::optional<int64_t> nowMs;  // --now: the local time the simulated wall clock starts at
    bool hostClock = false;    // the window: real time and the host's wall clock
    bool autoCloseAds = true;  // headless: shown ads end by themselves
    bool adsOff = false;       // the remote values as given, but with "show_ad" 0 (the web's default)
    int screenWidth = 720;     // the device screen the game sees, in pixels
    int screenHeight = 1280;
    float pointsPerPixel = 0;  // the screen's layout points per pixel, where someone holds it (the web)
    ScreenInsets safeInsets;   // pixels of each edge no control may cover
};

// A copy of the remote folder `from` in `to` whose values say "show_ad" 0 (values.json made
// ready when it was missing); the other documents are copied as they are. Problems go to `err`
// and leave the copy without them.
void WriteAdsOffRemote(const std::string& from, const std::string& to, std::ostream& err);

// Where the simulated wall clock starts in a run with --seed N (Unix milliseconds).
int64_t SeededClockStartMs(uint32_t seed);

class GameSession {
public:
    static constexpr float kFrame = 1.f / 60.f;

    // Sets the process-wide state the game reads and loads the start-up scene; the main scene
    // is built by the end of the first frame. Problems that do not stop play go to `err`.
    static std::unique_ptr<GameSession> Start(const SessionOptions& options, std::ostream& err);
    ~GameSession();

    World& world() { return *m_world; }
    const SessionOptions& Options() const { return m_options; }
    const std::string& DataFolder() const { return m_dataFolder; }

    void Step(float dt = kFrame) { m_world->Step(dt); }
    void Frames(int n);
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.f + 0.5f)); }

    // A swipe on the touch surface as the runner makes it: press, four drag steps a frame apart
    // travelling 1.5 swipe thresholds, release; by pointer `pointerId` (0 the first finger).
    void Swipe(Direction d, int pointerId = 0);
    // One press, drag or release of a pointer at a screen point (lower left, y up), then a frame.
    void Finger(int pointerId, play::FingerAction action, Vec2 at);
    // Press and release at the centre of the active UI object of that name; false when there is
    // none or something else covers it.
    bool Tap(const std::string& name);
    // Steps until the train has stood still for a few frames (at most `maxSeconds`).
    void WaitForTrain(float maxSeconds = 10);

    // The current frame as a PNG of the device screen's size.
    bool Screenshot(const std::string& path, std::string* error = nullptr);

private:
    GameSession() = default;
    SessionOptions m_options;
    std::string m_dataFolder;
    std::string m_ownRemote;  // the ads-off copy of the remote folder, removed with the session
    std::unique_ptr<World> m_world;
};

}  // namespace rf
