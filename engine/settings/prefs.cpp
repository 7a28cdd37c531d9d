/*
 * Owns the single active store; Use destroys the previous one, so references from Store() must not
 * be kept across it.
 */
#include "engine/settings/prefs.h"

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

SettingsStore& Prefs::Store() {
    auto& s = Active();
    if (!s) s = std::make_unique<MemorySettingsStore>();
    return *s;
}

}  // namespace rf
