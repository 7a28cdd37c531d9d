#pragma once
// Device checks the screen layout depends on.

namespace rf {

class DeviceUtil {
public:
    // Models "iPhone10…"/"iPhone11…" or a notched screen of 2436 × 1125 or 1560 × 720 pixels, either way up.
    static bool IsIphoneXDevice();
};

}  // namespace rf
