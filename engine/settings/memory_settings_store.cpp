/*
 * Implements the settings store over a sorted map, with no files involved. Each write or deletion
 * reports success, even when the key to delete was absent.
 */
#include "engine/settings/memory_settings_store.h"

namespace rf {

MemorySettingsStore::MemorySettingsStore(const std::vector<SettingEntry>& entries) {
    // With duplicate keys the last entry wins. The entry's declared type is not read; AllEntries
    // derives it from the value.
    for (const auto& e : entries) m_entries[e.key] = e.value;
}

std::optional<SettingValue> MemorySettingsStore::Find(const std::string& key) const {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return std::nullopt;
    return it->second;
}

bool MemorySettingsStore::Set(const std::string& key, SettingValue value) {
    m_entries[key] = std::move(value);
    return true;
}

bool MemorySettingsStore::DeleteKey(const std::string& key) {
    m_entries.erase(key);
    return true;
}

bool MemorySettingsStore::DeleteAll() {
    m_entries.clear();
    return true;
}

std::vector<SettingEntry> MemorySettingsStore::AllEntries() const {
    std::vector<SettingEntry> out;
    out.reserve(m_entries.size());
    for (const auto& [key, value] : m_entries) out.push_back({key, TypeOf(value), value});
    return out;
}

}  // namespace rf
