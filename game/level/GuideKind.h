#pragma once
// What the level table's `Guide` field asks the guide overlay to show on a level. The values are
// stored in the table, so they never change meaning.
#include <cstdint>
#include <string>

namespace rf {

enum class GuideKind : int32_t {
    None = 0,
    SwipeHand = 1,  // an animated hand shows the first swipe of the stored solution
    BackingUp = 2,  // a card on each new thing, once per profile
    CarsToCollect = 3,
    Arrows = 4,
    Bridges = 5,
    StackedStart = 6,
};

inline constexpr int kGuideKindCount = 7;

// The table's value as a kind; an unknown value shows nothing.
inline GuideKind GuideKindOf(int32_t value) {
    return value > 0 && value < kGuideKindCount ? static_cast<GuideKind>(value) : GuideKind::None;
}

// Short names, as the runner's dump shows the guide on screen: "none", "swipe", "backing-up", ...
inline const char* GuideName(GuideKind kind) {
    switch (kind) {
        case GuideKind::None:
            return "none";
        case GuideKind::SwipeHand:
            return "swipe";
        case GuideKind::BackingUp:
            return "backing-up";
        case GuideKind::CarsToCollect:
            return "cars";
        case GuideKind::Arrows:
            return "arrows";
        case GuideKind::Bridges:
            return "bridges";
        case GuideKind::StackedStart:
            return "stacked-start";
    }
    return "none";
}

// The settings key that remembers a guide as seen: "GuideSeen" + its name in PascalCase.
inline std::string GuideSeenKey(GuideKind kind) {
    const char* name = "None";
    switch (kind) {
        case GuideKind::SwipeHand: name = "Swipe"; break;
        case GuideKind::BackingUp: name = "BackingUp"; break;
        case GuideKind::CarsToCollect: name = "Cars"; break;
        case GuideKind::Arrows: name = "Arrows"; break;
        case GuideKind::Bridges: name = "Bridges"; break;
        case GuideKind::StackedStart: name = "StackedStart"; break;
        case GuideKind::None: break;
    }
    return std::string("GuideSeen") + name;
}

}  // namespace rf
