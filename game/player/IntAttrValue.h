#pragma once
// An integer bound to one settings key: read from memory, written through (Prefs skips a write
// of the value already stored).
#include <limits>
#include <string>

#include "game/framework/MulticastEvent.h"

namespace rf {

class IntAttrValue {
public:
    // A stored value below `lowest` (a negative balance) is not one the game
    // can have written: it loads as Default, with a warning naming the key.
    IntAttrValue(std::string name, int defaultValue, int lowest = std::numeric_limits<int>::min())
        : Name(std::move(name)), Default(defaultValue), Lowest(lowest) {}

    // The stored integer for `key`, or `defaultValue` when absent or below `lowest`.
    static int Load(const std::string& key, int defaultValue, int lowest);

    // Loads the stored value (Default when absent), stores it and raises onChanged.
    void Init();
    int Value() const { return m_value; }
    // Stores the value and raises onChanged on every assignment, equal or not.
    void SetValue(int value);
    // Takes a value already stored together with others (Prefs::SetTogether):
    // kept and announced as SetValue does, without another write.
    void Adopt(int value) {
        m_value = value;
        onChanged.Invoke(value);
    }
    // Raises onChanged with the current value.
    void Refresh() { onChanged.Invoke(m_value); }

private:
    int m_value = 0;

public:
    MulticastEvent<int> onChanged;
    const std::string Name;
    int Default;
    const int Lowest;
};

}  // namespace rf
