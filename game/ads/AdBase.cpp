/*
 * Each default show calls ReqNextAd before returning false, because the task ignores the result
 * and only that call moves it on.
 */
#include "game/ads/AdBase.h"

#include "game/ads/AdTask.h"

namespace rf {

bool AdBase::ShowBanner(const std::shared_ptr<AdTask>& task, int) {
    task->ReqNextAd();
    return false;
}

bool AdBase::ShowInterstitial(const std::shared_ptr<AdTask>& task, int) {
    task->ReqNextAd();
    return false;
}

bool AdBase::ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int) {
    task->ReqNextAd();
    return false;
}

bool AdBase::IsRewardedVideoReady(AdPlacement) {
    return false;
}

}  // namespace rf
