#pragma once
// A multicast event of the ad SDK stand-ins: handlers are added once and all
// run, in the order they were added, each time the SDK raises the event.
#include <functional>
#include <utility>
#include <vector>

namespace rf {

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;
    void Add(Handler handler) { m_handlers.push_back(std::move(handler)); }
    void Clear() { m_handlers.clear(); }
    size_t Count() const { return m_handlers.size(); }
    void Raise(Args... args) const {
        auto handlers = m_handlers;  // a handler may add another
        for (auto& h : handlers) h(args...);
    }

private:
    std::vector<Handler> m_handlers;
};

}  // namespace rf
