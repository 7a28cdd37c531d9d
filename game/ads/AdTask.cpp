/*
 * Walks a list of networks one at a time until one delivers or the list ends, then runs the
 * requester's callback at most once. ReqNextAd moves to the next entry and asks its network, a
 * watchdog limits the wait for an answer, and OnFinished closes the task. All three run as
 * routines on the ad manager and share CurrentAdIdx and m_isFinished, by which late reports and
 * old watchdogs see that they no longer count.
 */
#include "game/ads/AdTask.h"

#include <exception>

#include "engine/log.h"
#include "game/ads/Ads.h"
#include "game/ads/Logger.h"
#include "sdk/ads/AdSandbox.h"

namespace rf {
namespace {
bool StartOnManager(Routine routine) {
    if (!Ads::Instance) {
        Log::Warning("[ads]AdTask: no ad manager to run on");
        return false;
    }
    return static_cast<bool>(Ads::Instance->StartRoutine(std::move(routine)));
}

bool AnAdOnScreen() {
    for (const auto& overlay : AdSandbox::Overlays())
        if (overlay && overlay->IsOpen()) return true;
    return false;
}
}  // namespace

AdTask::AdTask(rf::AdType type, AdShowList lst, AdCallback cb)
    : AdType(type), Callback(std::move(cb)), AdList(std::move(lst)) {}

// A task must be owned by a shared_ptr, because ReqNextAd and OnFinished call shared_from_this.
std::shared_ptr<AdTask> AdTask::Create(rf::AdType type, AdShowList lst, AdCallback cb) {
    return std::shared_ptr<AdTask>(new AdTask(type, std::move(lst), std::move(cb)));
}

void AdTask::ReqNextAd() {
    StartOnManager(ReqNextAdCo(shared_from_this()));
}

void AdTask::OnAdCompletedSuccess(rf::Advertiser ad) {
    OnFinished(true, false, ad);
}

void AdTask::OnAdCompletedSuccess(bool isRewarded, rf::Advertiser ad) {
    OnFinished(true, isRewarded, ad);
}

void AdTask::OnFinished(bool isReqSucc, bool isRewarded, rf::Advertiser ad) {
    StartOnManager(CallbackCo(shared_from_this(), isReqSucc, isRewarded, ad));
}

Routine AdTask::ReqNextAdCo(std::shared_ptr<AdTask> self) {
    // A network may call ReqNextAd from inside its show call. Waiting a frame lets that call
    // return before the index moves.
    co_await NextFrame{};
    self->CurrentAdIdx++;
    size_t count = self->AdList ? self->AdList->size() : 0;
    bool known = self->AdType == rf::AdType::Banner || self->AdType == rf::AdType::Interstitial ||
                 self->AdType == rf::AdType::RewardedVideo;
    // With two entries, indexes 0 and 1 are shown and 2 ends the task as not delivered. A null
    // list counts as empty.
    if (known && self->CurrentAdIdx < static_cast<int>(count)) {
        self->Current = (*self->AdList)[static_cast<size_t>(self->CurrentAdIdx)];
        rf::AdBase* network = self->Current->AdBase;
        int idIdx = self->Current->IdIdx;
        if (Ads::Instance)
            StartOnManager(WatchdogCo(self, self->CurrentAdIdx,
                                      Ads::Instance->WatchdogSeconds(network->Advertiser(), self->AdType)));
        switch (self->AdType) {
            case rf::AdType::Banner:
                network->ShowBanner(self, idIdx);
                break;
            case rf::AdType::Interstitial:
                network->ShowInterstitial(self, idIdx);
                break;
            case rf::AdType::RewardedVideo:
                network->ShowRewardedVideo(self, idIdx);
                break;
        }
        co_await NextFrame{};
    } else {
        self->OnFinished(false, false, rf::Advertiser::AdMob);
    }
}

// The step is the index at the start. If the task has moved from 0 to 1, the watchdog for 0 leaves
// quietly, as step 1 has its own.
Routine AdTask::WatchdogCo(std::shared_ptr<AdTask> self, int step, float seconds) {
    co_await WaitRealSeconds{seconds};
    // A full-screen ad still on screen waits for the player's close, not for the network.
    while (!self->m_isFinished && self->CurrentAdIdx == step && AnAdOnScreen()) co_await WaitRealSeconds{0.5f};
    // Still on the same network and unanswered: that network went silent.
    if (self->m_isFinished || self->CurrentAdIdx != step) co_return;
    Log::Warning(Format("[ads]AdTask: {0} gave no answer within {1} s; answered as not shown",
                        {self->Current ? ToString(self->Current->AdBase->Advertiser()) : std::string("?"),
                         NumberText(seconds)}));
    // Silence ends the whole task; the remaining networks are not tried.
    self->OnFinished(false, false, rf::Advertiser::AdMob);
}

Routine AdTask::CallbackCo(std::shared_ptr<AdTask> self, bool isReqSucc, bool isRewarded, rf::Advertiser ad) {
    // This first step runs inside the reporting call, so the first report wins.
    if (self->m_isFinished) co_return;
    // Set before the first wait, so a close reported right after a reward finds the task already
    // finished.
    self->m_isFinished = true;
    co_await NextFrame{};
    if (Ads::Instance) Ads::Instance->OnTaskCompleted(self.get());
    try {
        // A missing callback takes the same warning path as one that throws, and neither escapes
        // the routine.
        if (!self->Callback) throw std::bad_function_call();
        self->Callback(isReqSucc, isRewarded, ad);
    } catch (const std::exception& e) {
        Log::Warning(std::string("[ads]AdTask callback failed: ") + e.what());
    } catch (...) {
        Log::Warning("[ads]AdTask callback failed: unknown exception");
    }
    co_await NextFrame{};
}

}  // namespace rf
