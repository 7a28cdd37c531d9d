#pragma once
// The device the game runs on: platform, model, screen, country, opening an
// address and the default vibration. Headless runs record what was asked.
#include <functional>
#include <string>
#include <vector>

namespace rf {

enum class Platform { Android, IPhonePlayer, Desktop };

// The edges of the screen that a notch, rounded corners or a home bar cover, in pixels.
struct ScreenInsets {
    float top = 0, right = 0, bottom = 0, left = 0;
    bool operator==(const ScreenInsets&) const = default;
};

struct DeviceProfile {
    Platform platform = Platform::Android;  // the game is Android first
    std::string model = "Railfill Phone";
    int screenWidth = 1080;   // pixels
    int screenHeight = 1920;  // pixels
    float dpi = 440;
    float deviceScale = 3;     // pixels per layout unit
    // Layout points per screen pixel (a browser's CSS pixels, Android's dp): how large the
    // screen's pixels are to the eye. 0 where nobody holds the screen (a fixed-size picture, the
    // desktop window), and the UI is then laid out by the screen's shape alone.
    float pointsPerPixel = 0;
    ScreenInsets safeInsets;   // where controls must not go
    std::string country = "US";  // ISO 3166 alpha-2, as the system reports it
    std::string language = "en";
};

class Device {
public:
    static DeviceProfile& Profile();
    static void Reset();  // back to the default profile, records cleared

    // Opening an address: recorded, then handed to the opener (the window sets one).
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();
    static void SetUrlOpener(std::function<void(const std::string&)> opener);

    // The device's default vibration.
    static void Vibrate();
    static int VibrateCount();
    static void SetVibrateHandler(std::function<void()> handler);

    static Platform platform() { return Profile().platform; }
    static bool IsAndroid() { return Profile().platform == Platform::Android; }
    static bool IsIOS() { return Profile().platform == Platform::IPhonePlayer; }
};

// Screen size in pixels, as the device reports it.
class Screen {
public:
    static int width() { return Device::Profile().screenWidth; }
    static int height() { return Device::Profile().screenHeight; }
    static float dpi() { return Device::Profile().dpi; }
    static const ScreenInsets& safeInsets() { return Device::Profile().safeInsets; }
};

}  // namespace rf
