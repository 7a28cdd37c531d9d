/*
 * Holds a text in memory next to its settings key and fallback, with an event for listeners.
 */
#pragma once
// A text bound to one settings key.
#include <string>

#include "game/framework/MulticastEvent.h"

namespace rf {

class StringAttrValue {
public:
    // Reads nothing yet: Value() stays empty until Init runs.
    StringAttrValue(std::string name, std::string defaultValue)
        : Name(std::move(name)), Default(std::move(defaultValue)) {}

    void Init();
    const std::string& Value() const { return m_value; }
    void SetValue(const std::string& value);
    // Raises the event with the unchanged value, so listeners can redraw.
    void Refresh() { onChanged.Invoke(m_value); }

private:
    std::string m_value;

public:
    MulticastEvent<const std::string&> onChanged;
    const std::string Name;
    std::string Default;
};

}  // namespace rf
