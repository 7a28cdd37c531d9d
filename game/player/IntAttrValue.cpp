#include "game/player/IntAttrValue.h"

#include "engine/settings/prefs.h"

namespace rf {

void IntAttrValue::Init() {
    SetValue(Prefs::GetInt(Name, Default));
}

void IntAttrValue::SetValue(int value) {
    m_value = value;
    Prefs::SetInt(Name, value);
    onChanged.Invoke(value);
}

}  // namespace rf
