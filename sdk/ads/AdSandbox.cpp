/*
 * Plays the part of the ad networks: holds a behaviour for each pair of network and ad kind, read
 * from JSON, and tracks the full-screen ads and banners on show. All of it lives in one static
 * SandboxState without locking. ShowOverlay and ShowBanner list an ad and pass it to the current
 * AdScreenView, installing one if a world is running. Closing or hiding takes the ad off the list
 * before the view is told. Timed events go through Later, which posts them to the current world
 * and drops them when there is none.
 */
#include "sdk/ads/AdSandbox.h"

#include <algorithm>
#include <array>

#include "engine/json.h"
#include "engine/log.h"
#include "engine/rng.h"
#include "engine/time.h"
#include "engine/world.h"
#include "sdk/ads/SandboxAdScreen.h"
#include "engine/resources/resources.h"

namespace rf {
namespace {

// The enum values index the 3 by 3 behaviour table directly, so they must stay within 0 to 2. A
// new network or kind needs an entry in these arrays and a larger table.
constexpr std::array<SandboxNetwork, 3> kNetworks{SandboxNetwork::AdMob, SandboxNetwork::FBAd,
                                                  SandboxNetwork::UnityAd};
constexpr std::array<SandboxAdKind, 3> kKinds{SandboxAdKind::Banner, SandboxAdKind::Interstitial,
                                              SandboxAdKind::Rewarded};

struct SandboxState {
    SandboxBehaviour behaviour[3][3];
    Rng generator{0};
    bool autoClose = true;
    // Shared by overlays and banners, so an id is unique across both. It starts at 1, which leaves
    // 0 free to mean no banner.
    int nextId = 1;
    std::vector<std::shared_ptr<SandboxOverlay>> overlays;
    std::vector<SandboxBanner> banners;
    // Matched to banners by id: ShowBanner adds to both lists and HideBanner removes from both.
    std::vector<std::pair<int, std::function<void()>>> bannerClicks;
    // Not owned. A view has to be detached or replaced before it is destroyed, or the calls made
    // through this pointer would reach a dead object.
    AdScreenView* view = nullptr;

    SandboxState() { ResetBehaviour(); }
    void ResetBehaviour() {
        for (auto n : kNetworks)
            for (auto k : kKinds)
                behaviour[static_cast<int>(n)][static_cast<int>(k)] = SandboxBehaviour::Default(k);
    }
};

SandboxState& State() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static SandboxState s;
    return s;
}

// true, false or a chance in [0, 1].
float ReadChance(const JsonView& v) {
    if (v.Raw().is_boolean()) return v.Bool() ? 1.f : 0.f;
    if (!v.Raw().is_number()) v.Fail("expected true, false or a chance from 0 to 1");
    float c = v.Float();
    if (c < 0 || c > 1) v.Fail("expected true, false or a chance from 0 to 1");
    return c;
}

float ReadSeconds(const JsonView& v) {
    if (!v.Raw().is_number()) v.Fail("expected a number of seconds");
    float s = v.Float();
    if (s < 0) v.Fail("expected a number of seconds, not below 0");
    return s;
}

SandboxOutcome ReadOutcome(const JsonView& v) {
    std::string text = v.String();
    // Compared with ToString's own output, so the spellings accepted in the file are the ones
    // defined there.
    for (auto o :
         {SandboxOutcome::Watched, SandboxOutcome::Skipped, SandboxOutcome::Closed, SandboxOutcome::Failed,
          SandboxOutcome::Silent})
        if (text == ToString(o)) return o;
    v.Fail("unknown outcome '" + text + "' (expected watched, skipped, closed, failed or silent)");
}

SandboxBehaviour ReadEntry(const JsonView& entry, SandboxAdKind kind) {
    if (!entry.IsObject()) entry.Fail("expected an object");
    // Starting from the kind's defaults lets an entry name only what it changes: a rewarded entry
    // with just a fill of 0.5 still plays for 3 seconds and ends as watched.
    SandboxBehaviour b = SandboxBehaviour::Default(kind);
    for (auto it = entry.Raw().begin(); it != entry.Raw().end(); ++it) {
        const std::string& key = it.key();
        JsonView field = entry[key];
        if (key == "fill") {
            b.fillChance = ReadChance(field);
        } else if (key == "loadSeconds") {
            b.loadSeconds = ReadSeconds(field);
        } else if (key == "showSeconds") {
            b.showSeconds = ReadSeconds(field);
        } else if (key == "outcome") {
            b.outcome = ReadOutcome(field);
            // Marks the outcome as given, which matters for banners, whose defaults clear this
            // flag.
            b.hasOutcome = true;
        } else if (key == "rewardAfterClose") {
            b.rewardAfterClose = ReadChance(field);
        } else {
            field.Fail(
                "unknown setting (expected fill, loadSeconds, showSeconds, outcome or rewardAfterClose)");
        }
    }
    return b;
}

void Problem(std::vector<std::string>& problems, const std::string& text) {
    Log::Error("ad sandbox: " + text + "; defaults apply");
    problems.push_back(text);
}

// Each entry stands alone: a bad one is reported and keeps its defaults.
void Apply(const Json& json, const std::string& fileLabel, std::vector<std::string>& problems) {
    auto& s = State();
    JsonView root(json, fileLabel);
    // A root of the wrong type ends the whole load, with the error caught in LoadFile or LoadText.
    // Problems further down are recorded here and the loop moves on to the next entry.
    if (!json.is_object()) root.Fail("expected an object of networks");
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& networkName = it.key();
        auto network = std::find_if(kNetworks.begin(), kNetworks.end(),
                                    [&](SandboxNetwork n) { return ToString(n) == networkName; });
        if (network == kNetworks.end()) {
            Problem(problems,
                    JsonError(fileLabel, networkName, "unknown network (expected AdMob, FBAd or UnityAd)")
                        .what());
            continue;
        }
        JsonView networkView = root[networkName];
        if (!networkView.IsObject()) {
            Problem(problems, JsonError(fileLabel, networkName, "expected an object of ad kinds").what());
            continue;
        }
        for (auto kt = it->begin(); kt != it->end(); ++kt) {
            const std::string& kindName = kt.key();
            auto kind = std::find_if(kKinds.begin(), kKinds.end(),
                                     [&](SandboxAdKind k) { return ToString(k) == kindName; });
            if (kind == kKinds.end()) {
                Problem(problems, JsonError(fileLabel, networkName + "." + kindName,
                                            "unknown ad kind (expected banner, interstitial or rewarded)")
                                      .what());
                continue;
            }
            try {
                // The slot is written only once ReadEntry has returned, so an entry is taken whole
                // or not at all. With a fill of 0.5 and a loadSeconds of -1, the exception leaves
                // the default fill in place too.
                s.behaviour[static_cast<int>(*network)][static_cast<int>(*kind)] =
                    ReadEntry(networkView[kindName], *kind);
            } catch (const JsonError& e) {
                Problem(problems, e.what());
            }
        }
    }
}

}  // namespace

// These names are also the keys Apply looks for in the configuration, so changing one changes the
// file format.
std::string ToString(SandboxNetwork network) {
    switch (network) {
        case SandboxNetwork::AdMob:
            return "AdMob";
        case SandboxNetwork::FBAd:
            return "FBAd";
        case SandboxNetwork::UnityAd:
            return "UnityAd";
    }
    return "?";
}

std::string ToString(SandboxAdKind kind) {
    switch (kind) {
        case SandboxAdKind::Banner:
            return "banner";
        case SandboxAdKind::Interstitial:
            return "interstitial";
        case SandboxAdKind::Rewarded:
            return "rewarded";
    }
    return "?";
}

std::string ToString(SandboxOutcome outcome) {
    switch (outcome) {
        case SandboxOutcome::Watched:
            return "watched";
        case SandboxOutcome::Skipped:
            return "skipped";
        case SandboxOutcome::Closed:
            return "closed";
        case SandboxOutcome::Failed:
            return "failed";
        case SandboxOutcome::Silent:
            return "silent";
    }
    return "?";
}

// Fields that a case does not set keep the initial values from the struct's declaration.
SandboxBehaviour SandboxBehaviour::Default(SandboxAdKind kind) {
    SandboxBehaviour b;
    switch (kind) {
        case SandboxAdKind::Banner:
            // No playing time: a banner stays listed until HideBanner is called, and no timer is
            // started for it.
            b.showSeconds = 0;
            b.hasOutcome = false;
            break;
        case SandboxAdKind::Interstitial:
            b.showSeconds = 2;
            b.outcome = SandboxOutcome::Closed;
            break;
        case SandboxAdKind::Rewarded:
            b.showSeconds = 3;
            b.outcome = SandboxOutcome::Watched;
            break;
    }
    return b;
}

// ---- configuration ----

std::string AdSandbox::DefaultConfigPath() {
    return Resources::Root() + "/sandbox/ads.json";
}

std::vector<std::string> AdSandbox::LoadFile(const std::string& path) {
    // Resetting first means a load replaces earlier settings, including those from SetBehaviour,
    // instead of adding to them. If parsing fails, the defaults stand and the list holds that one
    // problem.
    State().ResetBehaviour();
    std::vector<std::string> problems;
    try {
        Apply(ParseJsonFile(path), path, problems);
    } catch (const JsonError& e) {
        Problem(problems, e.what());
    }
    return problems;
}

std::vector<std::string> AdSandbox::LoadText(const std::string& text, const std::string& fileLabel) {
    State().ResetBehaviour();
    std::vector<std::string> problems;
    try {
        Apply(ParseJson(text, fileLabel), fileLabel, problems);
    } catch (const JsonError& e) {
        Problem(problems, e.what());
    }
    return problems;
}

std::vector<std::string> AdSandbox::Setup(const std::string& configPath, uint32_t seed, bool autoClose) {
    // Loading touches neither the generator nor the auto-close flag, so these two stay as set here
    // when a file is loaded again later.
    SetSeed(seed);
    SetAutoClose(autoClose);
    return LoadFile(configPath.empty() ? DefaultConfigPath() : configPath);
}

// Returns a reference into the live table: a later load, SetBehaviour or Reset shows through it,
// so copy the value if it has to stay the same.
const SandboxBehaviour& AdSandbox::Behaviour(SandboxNetwork network, SandboxAdKind kind) {
    return State().behaviour[static_cast<int>(network)][static_cast<int>(kind)];
}

void AdSandbox::SetBehaviour(SandboxNetwork network, SandboxAdKind kind, const SandboxBehaviour& behaviour) {
    State().behaviour[static_cast<int>(network)][static_cast<int>(kind)] = behaviour;
}

// ---- draws and scheduling ----

void AdSandbox::SetSeed(uint32_t seed) {
    State().generator = Rng(seed);
}

bool AdSandbox::Draw(float chance) {
    // Certain results take nothing from the generator. Changing a chance from 1 to 0.5 therefore
    // adds a draw and shifts the results of later ones under the same seed.
    if (chance >= 1) return true;
    if (chance <= 0) return false;
    return State().generator.Unit() < static_cast<double>(chance);
}

void AdSandbox::SetAutoClose(bool autoClose) {
    State().autoClose = autoClose;
}
bool AdSandbox::AutoClose() {
    return State().autoClose;
}

void AdSandbox::Later(std::weak_ptr<void> owner, float seconds, std::function<void()> fn) {
    if (!World::HasCurrent()) {
        Log::Error("ad sandbox: no running world to deliver an event to");
        return;
    }
    World::Current().Post(
        [owner = std::move(owner), fn = std::move(fn)] {
            // The owner is held weakly, so a waiting event does not keep it alive and is dropped
            // once it is gone. A callback that captured its owner strongly would defeat this.
            if (!owner.expired()) fn();
        },
        seconds);
}

// ---- the screen ----

std::string SandboxOverlay::Label() const {
    return ToString(m_network) + " " + ToString(m_kind) + " " + m_unitId;
}

float SandboxOverlay::SecondsLeft() const {
    // An end time of 12 read at 10.5 gives 1.5. The clamp covers the time between m_endsAt passing
    // and the posted event setting m_played.
    return m_played ? 0.f : std::max(0.f, m_endsAt - Time::unscaledTime);
}

void SandboxOverlay::Close() {
    if (!m_open) return;
    // OverlayClosed erases the list's reference, which may be the last one; without this copy the
    // handler call below would use a destroyed object.
    auto keep = shared_from_this();
    // Cleared before anything is called, so a second Close from the view or a handler returns at
    // once and closed is raised only once.
    m_open = false;
    AdSandbox::OverlayClosed(*this);
    // The argument is true when the ad was closed before it had played to its end. The overlay is
    // already off the list, so the handler can show another ad.
    if (m_handlers.closed) m_handlers.closed(!m_played);
}

void SandboxOverlay::Click() {
    if (m_open && m_handlers.clicked) m_handlers.clicked();
}

std::shared_ptr<SandboxOverlay> AdSandbox::ShowOverlay(SandboxNetwork network, SandboxAdKind kind,
                                                       const std::string& unitId, float seconds,
                                                       SandboxOverlay::Handlers handlers) {
    auto& s = State();
    auto overlay = std::make_shared<SandboxOverlay>();
    overlay->m_id = s.nextId++;
    overlay->m_network = network;
    overlay->m_kind = kind;
    overlay->m_unitId = unitId;
    overlay->m_endsAt = Time::unscaledTime + seconds;
    overlay->m_handlers = std::move(handlers);
    // SetView shows a new view everything on the list. Were this overlay listed already, it would
    // be shown there and then again just below.
    AdScreenView* view = View();  // installed before the overlay joins the list
    s.overlays.push_back(overlay);
    if (view) view->OverlayShown(overlay);
    std::weak_ptr<SandboxOverlay> weak = overlay;
    Later(weak, seconds, [weak] {
        // The lock keeps the overlay alive through the handler calls. One closed early is left
        // alone, so played is never raised after closed.
        auto o = weak.lock();
        if (!o || !o->m_open) return;
        // Set before the handlers run, so that a Close from inside played, or the automatic one,
        // reports a finished ad. Without auto-close the overlay stays up until Close is called.
        o->m_played = true;
        if (o->m_handlers.played) o->m_handlers.played();
        if (AdSandbox::AutoClose()) o->Close();
    });
    return overlay;
}

void AdSandbox::OverlayClosed(SandboxOverlay& overlay) {
    auto& s = State();
    // Copied out because the erase may release the overlay, and the view still needs the id
    // afterwards.
    int id = overlay.Id();
    s.overlays.erase(
        std::remove_if(s.overlays.begin(), s.overlays.end(), [&](auto& o) { return o->Id() == id; }),
        s.overlays.end());
    if (s.view) s.view->OverlayHidden(id);
}

const std::vector<std::shared_ptr<SandboxOverlay>>& AdSandbox::Overlays() {
    return State().overlays;
}

std::string SandboxBanner::Label() const {
    return ToString(network) + " banner " + unitId;
}

int AdSandbox::ShowBanner(SandboxBanner banner, std::function<void()> clicked) {
    auto& s = State();
    // The caller's id is overwritten; the returned one is the handle for HideBanner and
    // ClickBanner.
    banner.id = s.nextId++;
    AdScreenView* view = View();  // installed before the bar joins the list
    s.banners.push_back(banner);
    s.bannerClicks.emplace_back(banner.id, std::move(clicked));
    if (view) view->BannerShown(banner);
    return banner.id;
}

void AdSandbox::HideBanner(int id) {
    auto& s = State();
    auto it = std::find_if(s.banners.begin(), s.banners.end(), [&](auto& b) { return b.id == id; });
    // An unknown or already hidden id does nothing, so hiding twice is harmless and the view is
    // told once.
    if (it == s.banners.end()) return;
    s.banners.erase(it);
    s.bannerClicks.erase(
        std::remove_if(s.bannerClicks.begin(), s.bannerClicks.end(), [&](auto& c) { return c.first == id; }),
        s.bannerClicks.end());
    // Uses the stored view and not View(), so hiding a banner never installs a screen.
    if (s.view) s.view->BannerHidden(id);
}

void AdSandbox::ClickBanner(int id) {
    for (auto& [bid, clicked] : State().bannerClicks)
        if (bid == id && clicked) {
            auto fn = clicked;  // the handler may hide the banner
            fn();
            // Leaves the loop at once: the handler may have changed bannerClicks, which would
            // invalidate the loop's iterators.
            return;
        }
}

const std::vector<SandboxBanner>& AdSandbox::Banners() {
    return State().banners;
}

void AdSandbox::SetView(AdScreenView* view) {
    auto& s = State();
    // Without this, setting the same view again would hide and reshow everything on it.
    if (s.view == view) return;
    // Hand what is on screen over to the new view.
    AdScreenView* old = s.view;
    s.view = view;
    // Each ad leaves the old view before it enters the new one. With a null view the ads are only
    // hidden; they stay listed and appear on the next view set.
    for (auto& o : s.overlays) {
        if (old) old->OverlayHidden(o->Id());
        if (view) view->OverlayShown(o);
    }
    for (auto& b : s.banners) {
        if (old) old->BannerHidden(b.id);
        if (view) view->BannerShown(b);
    }
}

void AdSandbox::DetachView(AdScreenView* view) {
    // The comparison stops a view that was already replaced from detaching its successor. The
    // departing view gets no hide calls, and its ads stay listed for the next one.
    if (State().view == view) State().view = nullptr;
}

AdScreenView* AdSandbox::View() {
    auto& s = State();
    // Installed on first need. Without a running world the result can be null, so callers check
    // it.
    if (!s.view && World::HasCurrent()) SandboxAdScreen::Install(World::Current());
    return s.view;
}

// Drops everything without raising closed handlers or telling the view. nextId is left alone, so
// an id kept from before a reset cannot match a newer ad. An overlay still held elsewhere stays
// open, and its pending timer can still fire.
void AdSandbox::Reset() {
    auto& s = State();
    s.ResetBehaviour();
    s.generator = Rng(0);
    s.autoClose = true;
    s.overlays.clear();
    s.banners.clear();
    s.bannerClicks.clear();
    s.view = nullptr;
}

}  // namespace rf
