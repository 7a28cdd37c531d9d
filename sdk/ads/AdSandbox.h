#pragma once
// The ad sandbox: how the three stand-in ad networks behave on this machine,
// and what they put on the screen.
//
// A JSON file sets, per network and ad kind, whether loads fill, how long they
// take and how a shown ad ends:
//
//   {"AdMob":{"banner":{"fill":true,"loadSeconds":0.5},
//             "interstitial":{"fill":true,"loadSeconds":1,"showSeconds":2,"outcome":"closed"},
//             "rewarded":{"fill":true,"loadSeconds":1,"showSeconds":3,"outcome":"watched"}},
//    "FBAd":{...},"UnityAd":{...}}
//
// Entry fields (all optional):
//   fill              true, false, or the chance (0 to 1) that a load fills
//   loadSeconds       latency of a load, real seconds
//   showSeconds       how long a shown ad stays on screen before it ends
//   outcome           how a shown ad ends:
//                       watched  played to its end (rewarded: the reward is granted)
//                       closed   closed by the user (rewarded: without the reward)
//                       skipped  skipped by the user (no reward)
//                       failed   the show fails and nothing is displayed
//                       silent   the show starts and the network never reports
//                                again (a faulty SDK); nothing is displayed
//                     Banners only use it on the network that reports banner
//                     outcomes (UnityAd); without it they report nothing.
//   rewardAfterClose  rewarded only: true, false, or the chance that the reward
//                     event arrives after the close event instead of before it
//
// A missing entry fills after 0.5 s; shown interstitials are closed after 2 s
// and rewarded videos watched for 3 s. Every draw comes from the sandbox's own
// generator, seeded by SetSeed, so a run replays exactly.
//
// Events reach the adapters later, on the main thread, through World::Post.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rf {

enum class SandboxNetwork { AdMob, FBAd, UnityAd };
enum class SandboxAdKind { Banner, Interstitial, Rewarded };
enum class SandboxOutcome { Watched, Skipped, Closed, Failed, Silent };

std::string ToString(SandboxNetwork network);
std::string ToString(SandboxAdKind kind);
std::string ToString(SandboxOutcome outcome);

struct SandboxBehaviour {
    float fillChance = 1;
    float loadSeconds = 0.5f;
    float showSeconds = 2;
    SandboxOutcome outcome = SandboxOutcome::Closed;
    bool hasOutcome = true;  // false for banners unless the entry names one
    float rewardAfterClose = 0;

    static SandboxBehaviour Default(SandboxAdKind kind);
};

// A full-screen ad on the screen: a label, a count-down and a close button.
class SandboxOverlay : public std::enable_shared_from_this<SandboxOverlay> {
public:
    struct Handlers {
        std::function<void()> played;            // the count-down ran out
        std::function<void(bool early)> closed;  // left the screen; early: before the count-down ran out
        std::function<void()> clicked;           // the player tapped the ad itself
    };

    int Id() const { return m_id; }
    SandboxNetwork Network() const { return m_network; }
    SandboxAdKind Kind() const { return m_kind; }
    const std::string& UnitId() const { return m_unitId; }
    // "AdMob interstitial <unit id>"
    std::string Label() const;
    float SecondsLeft() const;
    bool Played() const { return m_played; }
    bool IsOpen() const { return m_open; }

    // The close button; harmless once closed.
    void Close();
    // A tap on the ad.
    void Click();

private:
    friend class AdSandbox;
    int m_id = 0;
    SandboxNetwork m_network = SandboxNetwork::AdMob;
    SandboxAdKind m_kind = SandboxAdKind::Interstitial;
    std::string m_unitId;
    float m_endsAt = 0;  // real time
    bool m_played = false;
    bool m_open = true;
    Handlers m_handlers;
};

// A banner bar at the bottom of the screen.
struct SandboxBanner {
    int id = 0;
    SandboxNetwork network = SandboxNetwork::AdMob;
    std::string unitId;
    int widthPixels = 0;
    int heightPixels = 0;
    std::string Label() const;  // "AdMob banner <unit id>"
};

// Draws what the sandbox shows (the UI builds objects from these calls).
class AdScreenView {
public:
    virtual ~AdScreenView() = default;
    virtual void OverlayShown(const std::shared_ptr<SandboxOverlay>& overlay) = 0;
    virtual void OverlayHidden(int id) = 0;
    virtual void BannerShown(const SandboxBanner& banner) = 0;
    virtual void BannerHidden(int id) = 0;
};

class AdSandbox {
public:
    // The shipped configuration: assets/sandbox/ads.json.
    static std::string DefaultConfigPath();
    // Replaces the behaviour with the file's. A problem is logged as an error
    // naming the file and the entry, and that entry keeps its defaults (a file
    // that cannot be read or parsed leaves every entry at its default).
    // Returns the problems.
    static std::vector<std::string> LoadFile(const std::string& path);
    static std::vector<std::string> LoadText(const std::string& text, const std::string& fileLabel);
    // One call for a run: the configuration (empty: the shipped file), the
    // seed of every draw (the runner's --seed) and whether shown ads close by
    // themselves (headless) or wait for their close button (the window).
    static std::vector<std::string> Setup(const std::string& configPath, uint32_t seed, bool autoClose);
    static const SandboxBehaviour& Behaviour(SandboxNetwork network, SandboxAdKind kind);
    static void SetBehaviour(SandboxNetwork network, SandboxAdKind kind, const SandboxBehaviour& behaviour);

    static void SetSeed(uint32_t seed);
    // True with the given chance; draws only when the chance is strictly between 0 and 1.
    static bool Draw(float chance);

    // Headless, shown ads end by themselves when their count-down runs out;
    // in the window they wait for the close button.
    static void SetAutoClose(bool autoClose);
    static bool AutoClose();

    // Runs fn on the main thread `seconds` of real time from now, unless the
    // owner is gone by then.
    static void Later(std::weak_ptr<void> owner, float seconds, std::function<void()> fn);

    static std::shared_ptr<SandboxOverlay> ShowOverlay(SandboxNetwork network, SandboxAdKind kind,
                                                       const std::string& unitId, float seconds,
                                                       SandboxOverlay::Handlers handlers);
    static const std::vector<std::shared_ptr<SandboxOverlay>>& Overlays();

    // The id of the new bar; clicked runs when the player taps it.
    static int ShowBanner(SandboxBanner banner, std::function<void()> clicked);
    static void HideBanner(int id);
    static void ClickBanner(int id);
    static const std::vector<SandboxBanner>& Banners();

    // The view is not owned; nullptr detaches it. What is on screen moves to
    // the new view. Without a view, the first thing shown installs a
    // SandboxAdScreen in the running world.
    static void SetView(AdScreenView* view);
    // Detaches the view if it is the attached one.
    static void DetachView(AdScreenView* view);

    // Defaults everywhere, seed 0, auto-close, nothing on screen, no view.
    static void Reset();

private:
    friend class SandboxOverlay;
    static void OverlayClosed(SandboxOverlay& overlay);
    static AdScreenView* View();
};

}  // namespace rf
