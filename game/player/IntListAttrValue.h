#pragma once
// An ordered list of integers bound to one settings key, stored as decimal
// numbers joined by '|' (3, 10, 7 is "3|10|7"; the empty list is "").
#include <string>
#include <vector>

#include "game/framework/MulticastEvent.h"

namespace rf {

class IntListAttrValue {
public:
    IntListAttrValue(std::string name, std::string defaultValue)
        : Name(std::move(name)), Default(std::move(defaultValue)) {}

    // Loads and rewrites the stored text in its canonical form: empty and blank
    // pieces are skipped, a piece that is not a 32-bit integer reads as 0.
    void Init();
    const std::vector<int>& Value() const { return m_value; }
    // Replaces the list and raises onChanged; the store sees it at the next Save.
    void SetValue(std::vector<int> value);
    void Refresh() { onChanged.Invoke(m_value); }

    void Add(int value);
    // Removes the first element equal to value, if any.
    void Remove(int value);
    void Clear();
    // Writes the whole list, then raises onChanged.
    void Save();

    static std::vector<int> Parse(const std::string& text);
    static std::string Format(const std::vector<int>& values);

private:
    std::vector<int> m_value;

public:
    MulticastEvent<const std::vector<int>&> onChanged;
    const std::string Name;
    std::string Default;
};

}  // namespace rf
