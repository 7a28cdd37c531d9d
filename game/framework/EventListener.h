#pragma once
// One handler registered on the event bus: its owner, the event name and the
// bound method (without or with one payload).
#include <any>
#include <functional>
#include <string>

namespace rf {

using EventDelegate = std::function<void()>;
using EventOneParamDelegate = std::function<void(const std::any& eventData)>;

struct EventListener {
    const void* obj = nullptr;  // the owner, for identity only
    std::string type;
    EventDelegate funcDelegate;
    EventOneParamDelegate funcOneParamDelegate;
    std::string method;             // identity of the bound method
    std::function<bool()> IsAlive;  // false once the owner is gone

    // Same owner and name, and for paramNum 1 (or 0) the same one-payload (or
    // payload-less) method; false for any other paramNum.
    bool IsEqual(const EventListener& l, int paramNum) const {
        if (obj != l.obj || type != l.type) return false;
        if (paramNum == 1) return funcOneParamDelegate && l.funcOneParamDelegate && method == l.method;
        if (paramNum == 0) return funcDelegate && l.funcDelegate && method == l.method;
        return false;
    }
};

}  // namespace rf
