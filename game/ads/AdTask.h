#pragma once
// One ad request: walks its network order one network per frame step until a
// network delivers, then answers the requester exactly once, a frame later.
//
// Timing: a request with an empty order is answered (false, false, AdMob) two
// frames after it was made; a network that gives up inside its show operation
// hands over to the next one a frame later. Of several reports for one task
// only the first counts; later ones are dropped. A network that never reports
// is caught by a watchdog: each network asked gets its own show time plus the
// manager's watchdog margin (real time), after which the request is answered
// (false, false, AdMob) like an exhausted order, so no screen waits for good.
//
// The routines run on the ad manager (Ads::Instance). Tasks are shared: the
// manager keeps the live ones and each adapter remembers the latest task per
// ad type, so a late report always finds its task.
#include <memory>
#include <optional>
#include <vector>

#include "engine/routine.h"
#include "game/ads/AdBase.h"
#include "game/ads/AdTypes.h"

namespace rf {

// A network order owned by the ad manager; tasks walk it without copying.
using AdShowList = std::shared_ptr<std::vector<AdShow>>;

class AdTask : public std::enable_shared_from_this<AdTask> {
public:
    static std::shared_ptr<AdTask> Create(rf::AdType type, AdShowList lst, AdCallback cb);

    std::optional<AdShow> Current;  // the entry being tried; none before the first step
    rf::AdType AdType;
    AdPlacement Placement = AdPlacement::Banner;
    AdCallback Callback;
    AdShowList AdList;
    int CurrentAdIdx = -1;

    // The answer has been handed out (or is about to be).
    bool IsFinished() const { return m_isFinished; }

    // Moves the walk on: one frame later the next network is asked to show, or,
    // when none is left, the requester hears (false, false, AdMob). It does not
    // look at IsFinished: a late call still asks the next network.
    void ReqNextAd();
    // The network's ad ran to its end.
    void OnAdCompletedSuccess(rf::Advertiser ad);
    void OnAdCompletedSuccess(bool isRewarded, rf::Advertiser ad);

private:
    AdTask(rf::AdType type, AdShowList lst, AdCallback cb);
    void OnFinished(bool isReqSucc, bool isRewarded, rf::Advertiser ad);
    static Routine ReqNextAdCo(std::shared_ptr<AdTask> self);
    static Routine CallbackCo(std::shared_ptr<AdTask> self, bool isReqSucc, bool isRewarded,
                              rf::Advertiser ad);
    static Routine WatchdogCo(std::shared_ptr<AdTask> self, int step, float seconds);

    bool m_isFinished = false;
};

}  // namespace rf
