#include "game/framework/Events.h"

#include "engine/device.h"
#include "engine/log.h"

// Both are build settings (CMake cache variables RAILFILL_STORE_PAGE and RAILFILL_APP_ID).
#ifndef RAILFILL_STORE_PAGE
#define RAILFILL_STORE_PAGE "https://play.google.com/store/apps/details?id="
#endif
#ifndef RAILFILL_APP_ID
#define RAILFILL_APP_ID "com.railfill.game"
#endif

namespace rf {

void TestEvent::Run() {
    Log::Info("test");
}

std::string RateEvent::StorePageUrl() {
    return std::string(RAILFILL_STORE_PAGE) + RAILFILL_APP_ID;
}

void RateEvent::Run() {
    Device::OpenURL(StorePageUrl());
}

}  // namespace rf
