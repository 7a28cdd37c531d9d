#pragma once
// Short on-screen debug messages (the ad log's toasts). It keeps the latest
// few with the real time they were shown; the window draws them while fresh.
#include <deque>
#include <string>

namespace rf {

struct Toast {
    std::string text;
    float shownAt = 0;  // real seconds
};

class ToastMessage {
public:
    static constexpr size_t kKept = 8;
    static constexpr float kSeconds = 2.5f;

    // Readies the facility; until then toasts are dropped.
    static void Prepare();
    static void Show(const std::string& text);
    // Toasts younger than kSeconds, oldest first.
    static std::deque<Toast> Fresh();
    static void Reset();
};

}  // namespace rf
