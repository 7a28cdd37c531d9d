#pragma once
// An integer bound to one settings key: read from memory, written through.
#include <string>

#include "game/framework/MulticastEvent.h"

namespace rf {

class IntAttrValue {
public:
    IntAttrValue(std::string name, int defaultValue) : Name(std::move(name)), Default(defaultValue) {}

    // Loads the stored value (Default when absent), writes it back and raises onChanged.
    void Init();
    int Value() const { return m_value; }
    // Writes the store and raises onChanged on every assignment, equal or not.
    void SetValue(int value);
    // Raises onChanged with the current value.
    void Refresh() { onChanged.Invoke(m_value); }

private:
    int m_value = 0;

public:
    MulticastEvent<int> onChanged;
    const std::string Name;
    int Default;
};

}  // namespace rf
