/*
 * Starts the social SDK and reports an app activation, at once if the SDK is already up, otherwise
 * from its init callback.
 */
#include "game/analytics/FBWrapper.h"

#include <exception>

#include "engine/log.h"
#include "sdk/social/SocialSdk.h"

namespace rf {

void FBWrapper::Init() {
    // An exception from the SDK ends here as a warning, so the caller's loop still starts the
    // back-ends after this one.
    try {
        if (SocialSdk::IsInitialized()) {
            SocialSdk::ActivateApp();
            return;
        }
        SocialSdk::Init(&FBWrapper::FB_InitCallback, &FBWrapper::FB_OnHideGame);
    } catch (const std::exception& e) {
        Log::Warning(std::string("FBWrapper: ") + e.what());
    }
}

void FBWrapper::FB_InitCallback() {
    if (!SocialSdk::IsInitialized()) {
        Log::Info("Failed to Initialize the Facebook SDK");
        return;
    }
    SocialSdk::ActivateApp();
    Log::Info("Facebook analytics: https://www.facebook.com/analytics/" + SocialSdk::AppId());
}

void FBWrapper::FB_OnHideGame(bool) {}

}  // namespace rf
