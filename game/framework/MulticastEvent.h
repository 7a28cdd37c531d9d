#pragma once
// An event with any number of handlers, called in the order they were added.
// Add returns an id for Remove. Raising works on a snapshot, so a handler may
// add or remove handlers (itself included) while the event is being raised.
#include <functional>
#include <utility>
#include <vector>

namespace rf {

template <class... Args>
class MulticastEvent {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        int id = m_nextId++;
        m_handlers.emplace_back(id, std::move(handler));
        return id;
    }
    void Remove(int id) {
        for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
            if (it->first == id) {
                m_handlers.erase(it);
                return;
            }
        }
    }
    void Clear() { m_handlers.clear(); }
    bool Empty() const { return m_handlers.empty(); }
    size_t Count() const { return m_handlers.size(); }

    void Invoke(Args... args) const {
        if (m_handlers.empty()) return;
        auto snapshot = m_handlers;
        for (auto& entry : snapshot) entry.second(args...);
    }

private:
    std::vector<std::pair<int, Handler>> m_handlers;
    int m_nextId = 1;
};

}  // namespace rf
