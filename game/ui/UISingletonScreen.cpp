/*
 * Keeps the table of open popups by name, which screens enter on waking and leave on destruction.
 */
#include "game/ui/UISingletonScreen.h"

namespace rf {

std::map<std::string, Ref<UIScreen>>& SingleScreens::Table() {
    static std::map<std::string, Ref<UIScreen>> table;
    return table;
}

bool SingleScreens::IsOpen(const std::string& screenName) {
    return Get(screenName) != nullptr;
}

UIScreen* SingleScreens::Get(const std::string& screenName) {
    // Looking up with find keeps a mere question from adding an entry, as operator[] would.
    auto it = Table().find(screenName);
    return it == Table().end() ? nullptr : it->second.Get();
}

void SingleScreens::Set(const std::string& screenName, UIScreen* screen) {
    if (screen)
        Table()[screenName] = Ref<UIScreen>(screen);
    else
        Table().erase(screenName);
}

}  // namespace rf
