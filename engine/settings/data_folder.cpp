/*
 * Works out where the player's data lives, creates that folder and opens the settings store in it.
 * OpenSettingsStore needs the folder before it tries SQLite; if either step fails it returns a
 * memory store, so the caller gets a non-null store and reads from the report whether it persists.
 * One process-wide listener hears of writes through NotifyWritten.
 */
#include "engine/settings/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/log.h"
#include "engine/notice.h"
#include "engine/settings/memory_settings_store.h"
#include "engine/settings/sqlite_settings_store.h"

namespace rf {
namespace fs = std::filesystem;

namespace {
std::function<void()>& WriteListener() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static std::function<void()> listener;
    return listener;
}
}  // namespace

void DataFolder::SetWriteListener(std::function<void()> listener) {
    WriteListener() = std::move(listener);
}
void DataFolder::NotifyWritten() {
    // Calling an empty std::function throws, hence the test.
    if (WriteListener()) WriteListener()();
}

std::string DataFolder::Default() {
    // Relative values of XDG_DATA_HOME are invalid and ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "railfill").string();
    std::string home;
    // An unset or empty HOME falls back to the user's passwd entry, then to the current directory,
    // giving ./.local/share/railfill.
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    } else {
        home = ".";
    }
    return (fs::path(home) / ".local" / "share" / "railfill").string();
}

std::string DataFolder::Resolve(const std::string& dataFlag) {
    return dataFlag.empty() ? Default() : dataFlag;
}

bool DataFolder::Ensure(const std::string& folder, std::string* reason) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // An existing folder is no error for create_directories, so ec is tested and not its result.
    // Testing ec first also keeps the creation error, which is_directory would overwrite.
    if (!ec && fs::is_directory(folder, ec)) return true;
    if (reason) *reason = ec ? ec.message() : "not a folder";
    return false;
}

std::string DataFolder::SettingsPath(const std::string& folder) {
    return (fs::path(folder) / SettingsFileName).string();
}

namespace {
constexpr const char* kNotSavedNotice = "settings-in-memory";
}  // namespace

std::unique_ptr<SettingsStore> OpenSettingsStore(const std::string& folder, SettingsOpenReport* report) {
    SettingsOpenReport local;
    SettingsOpenReport& r = report ? *report : local;
    // Clears whatever a reused report still holds from an earlier call.
    r = SettingsOpenReport{};
    r.path = DataFolder::SettingsPath(folder);

    std::string reason;
    if (!DataFolder::Ensure(folder, &reason)) {
        r.problems.push_back(folder + ": the data folder cannot be created (" + reason +
                             "); progress cannot be saved, play goes on in memory");
        Log::Warning("settings: " + r.problems.back());
        PlayerNotice::Show(kNotSavedNotice, "Progress is not being saved: the data folder cannot be created");
        return std::make_unique<MemorySettingsStore>();
    }
    SqliteSettingsStore::OpenReport open;
    auto store = SqliteSettingsStore::Open(r.path, &open);
    r.problems = open.problems;
    r.asidePath = open.asidePath;
    r.readOnly = open.readOnly;
    r.busy = open.busy;
    if (store) {
        r.persistent = true;
        return store;
    }
    PlayerNotice::Show(kNotSavedNotice, r.busy ? "Progress is not being saved: the game is open in another window"
                                               : "Progress is not being saved: the data folder cannot be written");
    // Starts from the entries Open could recover, so play continues with those values although
    // later changes stay in memory.
    return std::make_unique<MemorySettingsStore>(open.recovered);
}

}  // namespace rf
