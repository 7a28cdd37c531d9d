#include "engine/settings/settings_store.h"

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

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto v = Find(key);
    if (v && std::holds_alternative<int>(*v)) return std::get<int>(*v);
    return defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto v = Find(key);
    if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
    return defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto v = Find(key);
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
    return defaultValue;
}

}  // namespace rf
