/*
 * A matching model prefix is enough by itself; otherwise the pixel size must equal one of the
 * listed pairs exactly.
 */
#include "game/framework/DeviceUtil.h"

#include <string>

#include "engine/device.h"

namespace rf {

bool DeviceUtil::IsIphoneXDevice() {
    const std::string& model = Device::Profile().model;
    if (model.rfind("iPhone10", 0) == 0 || model.rfind("iPhone11", 0) == 0) return true;
    int w = Screen::width(), h = Screen::height();
    return (w == 2436 && h == 1125) || (w == 1125 && h == 2436) || (w == 720 && h == 1560) ||
           (w == 1560 && h == 720);
}

}  // namespace rf
