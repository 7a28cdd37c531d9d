/*
 * Keeps the first instance across scene loads, destroying later duplicates, while the last visit
 * is read from preferences without needing an instance.
 */
#include "game/feedback/MobileNotifications.h"

#include "engine/settings/prefs.h"

namespace rf {

void MobileNotifications::Awake() {
    if (Instance && Instance.Get() != this) {
        world().Destroy(&gameObject());
        return;
    }
    Instance = this;
    world().DontDestroyOnLoad(&gameObject());
}

DateTime MobileNotifications::ReadLastLogin() {
    DateTime now = WallClock::Now();
    // TimeFormat holds whole seconds, so the fallback is cut to match.
    now.Millisecond = 0;
    std::string text = Prefs::GetString(LastLoginTime, now.ToString(TimeFormat));
    DateTime parsed;
    return DateTime::Parse(text, TimeFormat, parsed) ? parsed : now;
}

}  // namespace rf
