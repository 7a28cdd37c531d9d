#pragma once
// Handing a text to the platform to share: the browser's share sheet where it has one, else its
// clipboard; the desktop's clipboard. The front end installs the handler; without one (headless,
// tests) the text is only kept, so a run can show what would have been shared.
#include <functional>
#include <string>

namespace rf {

class Share {
public:
    // The handler answers whether the platform took the text.
    static void SetHandler(std::function<bool(const std::string&)> handler);
    static bool Text(const std::string& text);
    // The last text given to Text (empty before the first), whatever the platform did with it.
    static const std::string& Last();
    static void Reset();
};

}  // namespace rf
