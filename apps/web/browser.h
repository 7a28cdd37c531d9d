#pragma once
// What the game asks of the browser page it runs in (apps/web/site/page.js
// answers): the canvas's size, vibration, new tabs, the stored data folder and
// the page's loading screen.
#include <string>

namespace rf::web {

// The data folder, kept in the browser's IndexedDB.
inline constexpr const char* kDataFolder = "/data";
// The game's files, packed beside the program.
inline constexpr const char* kAssetsFolder = "/assets";

struct CssSize {
    int width = 0, height = 0;  // CSS pixels
    double density = 1;         // drawing-buffer pixels per CSS pixel (the page caps it)
};
// The area the canvas fills: the whole page, under the notch and the home bar too.
CssSize PlayArea();
// The edges of that area a notch, rounded corners or a home bar cover, where the game puts no
// control (the page's env(safe-area-inset-*)).
struct CssInsets {
    double top = 0, right = 0, bottom = 0, left = 0;  // CSS pixels
};
CssInsets SafeArea();

void Vibrate(int milliseconds);
// Whether the page's address asks for the ad sandbox (`?ads=sandbox`): without it the game
// runs with ads off, as it ships.
bool SandboxAdsAsked();
void OpenInNewTab(const std::string& url);
// The daily's share line: the browser's share sheet where it has one, else the clipboard;
// false when the browser offers neither.
bool ShareText(const std::string& text);
// Copies the data folder out to IndexedDB now; a copy asked while one runs
// follows it, so the last write always reaches storage.
void SaveDataFolder();
// Tells the page the first frame is on the canvas (it hides the loading screen).
void FirstFrameShown();
// Hands a sentence to the page's live region, which a screen reader reads out.
void Announce(const std::string& text);
// The level the page's address asks for (?level=N, for tests and benchmarks), or 0.
int RequestedLevel();
// Whether the player asked the browser for less motion (prefers-reduced-motion).
bool PrefersReducedMotion();

}  // namespace rf::web
