#include "engine/settings/prefs.h"

#include <algorithm>

#include "engine/settings/memory_settings_store.h"

namespace rf {
namespace {
std::unique_ptr<SettingsStore>& Active() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}
}  // namespace

void Prefs::Use(std::unique_ptr<SettingsStore> store) {
    Active() = std::move(store);
}

namespace {
// The game stores its values back at start-up and on every assignment, equal or not (a
// persistent value's Init, SetValue of what it holds). Writing those would rewrite the file, and
// in the browser its copy in storage, dozens of times a launch for nothing, so a value equal to
// the stored one of the same kind is not written again. While a failed write is still pending the
// store is written anyway: each write carries what is unwritten and lets the file catch up.
bool Unchanged(const SettingsStore& store, const std::string& key, const SettingValue& value) {
    if (store.HasUnwritten()) return false;
    std::optional<SettingValue> stored = store.Find(key);
    return stored && *stored == value;
}
}  // namespace

bool Prefs::Set(const std::string& key, SettingValue value) {
    SettingsStore& s = Store();
    if (Unchanged(s, key, value)) return true;
    return s.Set(key, std::move(value));
}

bool Prefs::SetTogether(const std::vector<SettingsStore::Change>& changes) {
    SettingsStore& s = Store();
    std::vector<SettingsStore::Change> changing;
    for (const SettingsStore::Change& c : changes) {
        // A key named twice keeps all its writes: the later one may undo the earlier.
        const bool once = std::count_if(changes.begin(), changes.end(), [&](const auto& o) { return o.first == c.first; }) == 1;
        if (!once || !Unchanged(s, c.first, c.second)) changing.push_back(c);
    }
    return changing.empty() || s.SetTogether(changing);
}

SettingsStore& Prefs::Store() {
    auto& s = Active();
    if (!s) s = std::make_unique<MemorySettingsStore>();
    return *s;
}

}  // namespace rf
