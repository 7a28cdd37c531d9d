#pragma once
// Holder of the return reminder: where the time of the last visit is kept.
#include "engine/engine.h"

namespace rf {

class MobileNotifications : public Component {
public:
    static inline Ref<MobileNotifications> Instance;
    static constexpr const char* LastLoginTime = "LastLoginTime";
    static constexpr const char* TimeFormat = "yyyy-MM-dd HH:mm:ss";

    // The stored last visit; the current time when none (or an unreadable one) is stored.
    static DateTime ReadLastLogin();

    void Awake() override;
};

}  // namespace rf
