/*
 * Supplies what every settings backend shares: the mapping between kinds and their names, and
 * typed reads built on the virtual Find. Each getter goes through FindAs, which looks the key up
 * and converts the value, so a backend only returns what it holds. The default batch write loops
 * over Set.
 */
#include "engine/settings/settings_store.h"

#include "engine/settings/setting_codec.h"

namespace rf {

const char* SettingTypeName(SettingType type) {
    switch (type) {
        case SettingType::Int:
            return "int";
        case SettingType::Float:
            return "float";
        case SettingType::Text:
            return "text";
    }
    return "text";
}

std::optional<SettingType> SettingTypeFromName(const std::string& name) {
    if (name == "int") return SettingType::Int;
    if (name == "float") return SettingType::Float;
    if (name == "text") return SettingType::Text;
    return std::nullopt;
}

SettingType TypeOf(const SettingValue& value) {
    if (std::holds_alternative<int>(value)) return SettingType::Int;
    if (std::holds_alternative<float>(value)) return SettingType::Float;
    return SettingType::Text;
}

bool SettingsStore::SetTogether(const std::vector<Change>& changes) {
    // A store without a file has nothing a crash could leave half done.
    bool ok = true;
    // Set stands left of && so that it runs for each change even after a failure: results true,
    // false, true give false with all three attempted.
    for (const auto& [key, value] : changes) ok = Set(key, value) && ok;
    return ok;
}

std::optional<SettingValue> SettingsStore::FindAs(const std::string& key, SettingType kind) const {
    auto v = Find(key);
    // A missing key and a failed conversion both give nullopt, so callers cannot tell them apart.
    return v ? ConvertSetting(*v, kind) : std::nullopt;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto v = FindAs(key, SettingType::Int);
    // std::get throws on another alternative, so the getters rely on ConvertSetting returning
    // exactly the kind asked for.
    return v ? std::get<int>(*v) : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto v = FindAs(key, SettingType::Float);
    return v ? std::get<float>(*v) : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto v = FindAs(key, SettingType::Text);
    return v ? std::get<std::string>(std::move(*v)) : defaultValue;
}

}  // namespace rf
