/*
 * Loads through SetValue, so a stored number below Lowest is replaced by Default in the settings
 * too.
 */
#include "game/player/IntAttrValue.h"

#include "engine/log.h"
#include "engine/settings/prefs.h"

namespace rf {

int IntAttrValue::Load(const std::string& key, int defaultValue, int lowest) {
    int value = Prefs::GetInt(key, defaultValue);
    if (value >= lowest) return value;
    Log::Warning("settings: '" + key + "' holds " + std::to_string(value) + ", below the lowest valid " +
                 std::to_string(lowest) + "; the default " + std::to_string(defaultValue) + " is used");
    return defaultValue;
}

void IntAttrValue::Init() {
    SetValue(Load(Name, Default, Lowest));
}

void IntAttrValue::SetValue(int value) {
    // Memory and store are updated before the event, so a listener calling Value() sees the new
    // number.
    m_value = value;
    Prefs::SetInt(Name, value);
    onChanged.Invoke(value);
}

}  // namespace rf
