#include "apps/web/browser.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, rf_play_area, (int* width, int* height, double* density), {
    const a = Module.playArea ? Module.playArea() : {width: innerWidth, height: innerHeight};
    HEAP32[width >> 2] = Math.round(a.width);
    HEAP32[height >> 2] = Math.round(a.height);
    HEAPF64[density >> 3] = Module.backingScale ? Module.backingScale() : (window.devicePixelRatio || 1);
});

EM_JS(void, rf_safe_area, (double* insets), {
    const a = Module.safeArea ? Module.safeArea() : {top: 0, right: 0, bottom: 0, left: 0};
    [a.top, a.right, a.bottom, a.left].forEach((v, i) => { HEAPF64[(insets >> 3) + i] = Number(v) || 0; });
});

EM_JS(void, rf_vibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});

EM_JS(int, rf_sandbox_ads_asked, (), {
    return new URLSearchParams(location.search).get("ads") === "sandbox" ? 1 : 0;
});

// UTF8ToString copies the text out of the heap, so the pointer need only live for this call.
EM_JS(void, rf_open_tab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});

// The share sheet where the browser has one, else the clipboard; both need the touch that
// pressed the share button, which is still fresh when the next frame asks.
EM_JS(int, rf_share_text, (const char* text), {
    const t = UTF8ToString(text);
    const copy = () => navigator.clipboard && navigator.clipboard.writeText ? navigator.clipboard.writeText(t) : Promise.reject();
    if (navigator.share) {
        navigator.share({text: t}).catch((e) => { if (!e || e.name !== "AbortError") copy().catch(() => {}); });
        return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        copy().catch((e) => console.warn("railfill: the clipboard refused the share line:", e));
        return 1;
    }
    return 0;
});

// One copy at a time; writes made while it runs are picked up by the next. A copy that
// fails (storage full, cleared, refused in a private window) or gives no answer in 5 s is
// told to the page once (Module.onSaveProblem) and tried again every 2 s, and the next copy
// never waits behind one that is stuck. A tab that gave the game to another one saves nothing.
EM_JS(void, rf_save_data_folder, (), {
    const s = Module.storage || (Module.storage = {busy: false, again: false, saves: 0, failures: 0,
                                                   idle: [], stopped: false, retry: null});
    if (!s.save) s.save = () => {
        if (s.stopped) return;
        if (s.busy) { s.again = true; return; }
        s.busy = true;
        const run = () => {
            s.again = false;
            let answered = false;
            const done = (err) => {
                if (answered) return;
                answered = true;
                clearTimeout(timer);
                if (err) {
                    if (!s.failures++) console.error("railfill: saving to IndexedDB failed:", err);
                    // A database deleted or closed under the game stays unusable: open it afresh.
                    if (typeof IDBFS !== "undefined") IDBFS.dbs = {};
                    if (s.failures === 1 && Module.onSaveProblem) Module.onSaveProblem(String(err.name || err.message || err));
                    s.busy = false;
                    clearTimeout(s.retry);
                    s.retry = setTimeout(() => { s.retry = null; s.save(); }, 2000);
                    return;
                }
                s.saves++;
                if (s.failures) {
                    s.failures = 0;
                    if (Module.onSaveSolved) Module.onSaveSolved();
                }
                if (s.again) { run(); return; }
                s.busy = false;
                s.idle.splice(0).forEach((f) => f());
            };
            const timer = setTimeout(() => done(new Error("no answer from IndexedDB in 5 s")), 5000);
            try { FS.syncfs(false, done); } catch (e) { done(e); }
        };
        run();
    };
    s.save();
});

EM_JS(void, rf_first_frame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, rf_announce, (const char* text), {
    if (Module.announce) Module.announce(UTF8ToString(text));
});

EM_JS(int, rf_requested_level, (), {
    const n = Number(new URLSearchParams(location.search).get("level"));
    return Number.isInteger(n) && n > 0 && n <= 1000000 ? n : 0;
});

EM_JS(int, rf_reduced_motion, (), {
    return Module.reducedMotion && Module.reducedMotion() ? 1 : 0;
});
// clang-format on

}  // namespace

namespace rf::web {

CssSize PlayArea() {
    CssSize s;
    // The shifts turn byte addresses into heap indices: 2 for the 4-byte ints, 3 for the 8-byte
    // double.
    rf_play_area(&s.width, &s.height, &s.density);
    return s;
}

CssInsets SafeArea() {
    double v[4] = {0, 0, 0, 0};
    rf_safe_area(v);
    return {v[0], v[1], v[2], v[3]};
}

void Vibrate(int milliseconds) { rf_vibrate(milliseconds); }
bool SandboxAdsAsked() { return rf_sandbox_ads_asked() != 0; }
void OpenInNewTab(const std::string& url) { rf_open_tab(url.c_str()); }
bool ShareText(const std::string& text) { return rf_share_text(text.c_str()) != 0; }
void SaveDataFolder() { rf_save_data_folder(); }
void FirstFrameShown() { rf_first_frame(); }
void Announce(const std::string& text) { rf_announce(text.c_str()); }
int RequestedLevel() { return rf_requested_level(); }
bool PrefersReducedMotion() { return rf_reduced_motion() != 0; }

}  // namespace rf::web
