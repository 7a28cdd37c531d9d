#pragma once
// Base of the popups that exist at most once. `Instance` refers to the copy
// that woke last and is cleared when a copy is destroyed.
//
// The screen manager asks by name whether such a popup is open, so a screen
// class names itself:
//
//   class SuccScreen : public UISingletonScreen<SuccScreen> {
//   public:
//       static constexpr const char* ScreenName = "SuccScreen";
//   };
#include <map>
#include <string>

#include "game/ui/UIScreen.h"

namespace rf {

// The open single-copy screens by name.
class SingleScreens {
public:
    static bool IsOpen(const std::string& screenName);
    static UIScreen* Get(const std::string& screenName);
    static void Set(const std::string& screenName, UIScreen* screen);

private:
    static std::map<std::string, Ref<UIScreen>>& Table();
};

template <class T>
class UISingletonScreen : public UIScreen {
public:
    static inline Ref<T> Instance;

    void Awake() override {
        Instance = static_cast<T*>(this);
        SingleScreens::Set(T::ScreenName, this);
    }
    void OnDestroy() override {
        Instance = nullptr;
        SingleScreens::Set(T::ScreenName, nullptr);
    }
};

}  // namespace rf
