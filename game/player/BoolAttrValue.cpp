/*
 * Passes the loaded flag through SetValue, so loading also rewrites the entry and notifies
 * listeners.
 */
#include "game/player/BoolAttrValue.h"

#include "engine/settings/prefs.h"

namespace rf {

void BoolAttrValue::Init() {
    SetValue(Prefs::GetInt(Name, Default ? 1 : 0) != 0);
}

void BoolAttrValue::SetValue(bool value) {
    m_value = value;
    Prefs::SetInt(Name, value ? 1 : 0);
    onChanged.Invoke(value);
}

}  // namespace rf
