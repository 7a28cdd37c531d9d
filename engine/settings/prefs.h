#pragma once
// The settings store the game uses everywhere: static calls over the active
// backend. Until a backend is chosen with Use, a memory store serves.
//
// A write of the value already stored (the same kind and value) is skipped, see Set.
#include <memory>
#include <string>
#include <vector>

#include "engine/settings/settings_store.h"

namespace rf {

class Prefs {
public:
    static void Use(std::unique_ptr<SettingsStore> store);
    static SettingsStore& Store();

    static int GetInt(const std::string& key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(const std::string& key, float defaultValue = 0) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static bool SetInt(const std::string& key, int value) { return Set(key, value); }
    static bool SetFloat(const std::string& key, float value) { return Set(key, value); }
    static bool SetString(const std::string& key, const std::string& value) { return Set(key, value); }
    static bool Set(const std::string& key, SettingValue value);
    // Only the changes that change something; none at all when nothing does.
    static bool SetTogether(const std::vector<SettingsStore::Change>& changes);
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static bool DeleteKey(const std::string& key) { return Store().DeleteKey(key); }
    static bool DeleteAll() { return Store().DeleteAll(); }
    static std::vector<SettingEntry> AllEntries() { return Store().AllEntries(); }
    static bool Flush() { return Store().Flush(); }
    static bool HasUnwritten() { return Store().HasUnwritten(); }
};

}  // namespace rf
