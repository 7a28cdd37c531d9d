#pragma once
// Settings kept in memory only: for tests, and the fallback when no file can be used.
#include <map>

#include "engine/settings/settings_store.h"

namespace rf {

class MemorySettingsStore : public SettingsStore {
public:
    MemorySettingsStore() = default;
    explicit MemorySettingsStore(const std::vector<SettingEntry>& entries);

    std::optional<SettingValue> Find(const std::string& key) const override;
    bool Set(const std::string& key, SettingValue value) override;
    bool HasKey(const std::string& key) const override { return m_entries.count(key) > 0; }
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    std::vector<SettingEntry> AllEntries() const override;

private:
    std::map<std::string, SettingValue> m_entries;
};

}  // namespace rf
