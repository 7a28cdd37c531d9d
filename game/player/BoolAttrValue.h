#pragma once
// A flag bound to one settings key, stored as the integer 1 or 0.
#include <string>

#include "game/framework/MulticastEvent.h"

namespace rf {

class BoolAttrValue {
public:
    BoolAttrValue(std::string name, bool defaultValue) : Name(std::move(name)), Default(defaultValue) {}

    // Any stored integer other than 0 is true; the entry is rewritten as 1 or 0.
    void Init();
    bool Value() const { return m_value; }
    void SetValue(bool value);
    void Refresh() { onChanged.Invoke(m_value); }

private:
    bool m_value = false;

public:
    MulticastEvent<bool> onChanged;
    const std::string Name;
    bool Default;
};

}  // namespace rf
