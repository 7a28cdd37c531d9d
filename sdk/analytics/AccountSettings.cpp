/*
 * Looks up text settings by section and key in a JSON file that is read on first access and then
 * cached as a flat map. SetPath and Reload only discard the cache, so the next lookup resolves the
 * path afresh and reads again. Problems are logged by location, without the values.
 */
#include "sdk/analytics/AccountSettings.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/json.h"
#include "engine/log.h"
#include "engine/resources/resources.h"

namespace rf {
namespace {
struct AccountState {
    std::string explicitPath;
    // No value means not read yet; an empty map means read without result. The difference keeps a
    // missing or broken file from being opened and reported again at each lookup.
    std::optional<std::map<std::string, std::string>> values;  // "section.key" -> text
};
AccountState& St() {
    static AccountState s;
    return s;
}

std::map<std::string, std::string> Load(const std::string& path) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Log::Warning("account settings: " + path +
                     " not found; analytics and social keys are empty (see config/accounts.example.json)");
        return out;
    }
    try {
        Json root = ParseJsonFile(path);
        JsonView doc(root, path);
        if (!doc.IsObject()) doc.Fail("expected an object");
        for (auto& [section, members] : root.items()) {
            JsonView s = doc[section];
            // A malformed section or entry is skipped on its own, and its valid neighbours are
            // still read.
            if (!s.IsObject()) {
                Log::Error(std::string("account settings: ") +
                           JsonError(path, section, "expected an object").what());
                continue;
            }
            for (auto& [key, value] : members.items()) {
                if (!value.is_string()) {
                    Log::Error(std::string("account settings: ") +
                               JsonError(path, section + "." + key, "expected a text").what());
                    continue;
                }
                // The text for "gameKey" in section "analytics" is stored under
                // "analytics.gameKey", the form Text() searches for.
                out[section + "." + key] = value.get<std::string>();
            }
        }
    } catch (const JsonError& e) {
        Log::Error(std::string("account settings: ") + e.what() + "; every setting is empty");
        // Drops what was collected before the error, so a broken document never leaves a partial
        // set.
        out.clear();
    }
    return out;
}
}  // namespace

void AccountSettings::SetPath(const std::string& path) {
    St().explicitPath = path;
    Reload();
}

std::string AccountSettings::ResolvedPath() {
    if (!St().explicitPath.empty()) return St().explicitPath;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv(EnvVar); env && *env) return env;
    std::error_code ec;
    std::filesystem::path local = "config/accounts.json";
    if (std::filesystem::exists(local, ec)) return local.string();
    // This last candidate is returned without an existence check; Load reports it if it is absent.
    return (std::filesystem::path(Resources::Root()).parent_path() / "config" / "accounts.json")
        .string();
}

std::string AccountSettings::Text(const std::string& section, const std::string& key) {
    auto& s = St();
    if (!s.values) s.values = Load(ResolvedPath());
    auto it = s.values->find(section + "." + key);
    return it == s.values->end() ? std::string() : it->second;
}

void AccountSettings::Reload() {
    St().values.reset();
}

}  // namespace rf
