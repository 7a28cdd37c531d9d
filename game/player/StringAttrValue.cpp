/*
 * Loads a text from the settings store; since Init goes through SetValue, loading also writes back
 * and raises onChanged.
 */
#include "game/player/StringAttrValue.h"

#include "engine/settings/prefs.h"

namespace rf {

void StringAttrValue::Init() {
    SetValue(Prefs::GetString(Name, Default));
}

void StringAttrValue::SetValue(const std::string& value) {
    m_value = value;
    Prefs::SetString(Name, m_value);
    onChanged.Invoke(m_value);
}

}  // namespace rf
