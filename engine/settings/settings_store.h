#pragma once
// The player's key-value settings: integers, floats and texts by key, behind
// one interface with a memory backend (tests) and a SQLite backend (play).
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace rf {

enum class SettingType { Int, Float, Text };

// "int", "float" or "text": the names the SQLite table stores.
const char* SettingTypeName(SettingType type);
std::optional<SettingType> SettingTypeFromName(const std::string& name);

using SettingValue = std::variant<int, float, std::string>;

SettingType TypeOf(const SettingValue& value);

struct SettingEntry {
    std::string key;
    SettingType type;
    SettingValue value;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // A missing key, or an entry of another kind that does not convert to the
    // asked kind without loss (the text "37" reads as 37, "37.5" or 37.5 as
    // no integer), gives the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    // A write replaces the entry whatever its kind was. The result is false when
    // the value could not be kept durably; it still reads back for this run.
    bool SetInt(const std::string& key, int value) { return Set(key, value); }
    bool SetFloat(const std::string& key, float value) { return Set(key, value); }
    bool SetString(const std::string& key, const std::string& value) { return Set(key, value); }

    // Several writes that land together or not at all (a win and the reward it
    // owes): after a crash or kill the file holds all of them or none.
    using Change = std::pair<std::string, SettingValue>;
    virtual bool SetTogether(const std::vector<Change>& changes);

    // The entry as stored, or as `kind` when it converts without loss.
    virtual std::optional<SettingValue> Find(const std::string& key) const = 0;
    std::optional<SettingValue> FindAs(const std::string& key, SettingType kind) const;
    virtual bool Set(const std::string& key, SettingValue value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual bool DeleteKey(const std::string& key) = 0;
    virtual bool DeleteAll() = 0;
    // Every entry, ordered by key.
    virtual std::vector<SettingEntry> AllEntries() const = 0;

    // Writes again what could not be written before; true when nothing is left
    // unwritten. A store that keeps nothing on disk has nothing to write.
    virtual bool Flush() { return true; }
    virtual bool HasUnwritten() const { return false; }
};

}  // namespace rf
