/*
 * Records opened addresses and vibrations in one shared state and passes each on to a handler if
 * one is set. Without handlers the calls are still counted and listed, so they can be checked
 * afterwards.
 */
#include "engine/device.h"

#include "engine/log.h"

namespace rf {
namespace {
struct DeviceState {
    DeviceProfile profile;
    std::vector<std::string> urls;
    std::function<void(const std::string&)> opener;
    int vibrations = 0;
    std::function<void()> vibrate;
};
DeviceState& St() {
    static DeviceState s;
    return s;
}
}  // namespace

DeviceProfile& Device::Profile() { return St().profile; }

// The opener and the vibrate handler stay installed; just the profile and the records start over.
void Device::Reset() {
    auto& s = St();
    s.profile = DeviceProfile{};
    s.urls.clear();
    s.vibrations = 0;
}

void Device::OpenURL(const std::string& url) {
    // Recorded before the opener runs, so the address is listed even if the opener throws.
    St().urls.push_back(url);
    Log::Info("open address: " + url);
    if (St().opener) St().opener(url);
}
const std::vector<std::string>& Device::OpenedUrls() { return St().urls; }
void Device::SetUrlOpener(std::function<void(const std::string&)> opener) { St().opener = std::move(opener); }

void Device::Vibrate() {
    St().vibrations++;
    if (St().vibrate) St().vibrate();
}
int Device::VibrateCount() { return St().vibrations; }
void Device::SetVibrateHandler(std::function<void()> handler) { St().vibrate = std::move(handler); }

}  // namespace rf
