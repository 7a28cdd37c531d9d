/*
 * Keeps toasts in one function-local state shared by the static methods; showing needs a prior
 * Prepare, and reading filters by age without removing anything.
 */
#include "game/ads/ToastMessage.h"

#include "engine/time.h"

namespace rf {
namespace {
struct ToastState {
    bool prepared = false;
    std::deque<Toast> toasts;
};
ToastState& State() {
    static ToastState s;
    return s;
}
}  // namespace

void ToastMessage::Prepare() {
    State().prepared = true;
}
void ToastMessage::Show(const std::string& text) {
    auto& s = State();
    if (!s.prepared) return;
    s.toasts.push_back({text, Time::unscaledTime});
    while (s.toasts.size() > kKept) s.toasts.pop_front();
}

std::deque<Toast> ToastMessage::Fresh() {
    std::deque<Toast> out;
    for (auto& t : State().toasts)
        if (Time::unscaledTime - t.shownAt < kSeconds) out.push_back(t);
    return out;
}

void ToastMessage::Reset() {
    // Clears the prepared flag too, so later toasts are dropped until Prepare runs again.
    State() = ToastState{};
}

}  // namespace rf
