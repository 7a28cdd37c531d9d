#pragma once
// The folder that holds the player's data (settings.sqlite3, analytics.jsonl):
// --data DIR when given, else $XDG_DATA_HOME/railfill, else ~/.local/share/railfill.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/settings/settings_store.h"

namespace rf {

class DataFolder {
public:
    static constexpr const char* SettingsFileName = "settings.sqlite3";

    // The default folder from the environment.
    static std::string Default();
    // The --data value when it is not empty, otherwise the default.
    static std::string Resolve(const std::string& dataFlag);
    // Creates the folder and its parents; false with a reason when it cannot.
    static bool Ensure(const std::string& folder, std::string* reason = nullptr);
    static std::string SettingsPath(const std::string& folder);

    // Called after every write that has reached the folder's files (a committed
    // setting, an analytics line). The web build keeps the folder in the browser's
    // storage and copies it out from here, so no acknowledged write waits on a timer.
    static void SetWriteListener(std::function<void()> listener);
    static void NotifyWritten();
};

struct SettingsOpenReport {
    std::string path;
    bool persistent = false;  // false: the store lives in memory only
    bool readOnly = false;    // the file is sound but cannot be written; its values were loaded
    bool busy = false;        // another copy of the game holds the file
    std::vector<std::string> problems;
    std::string asidePath;
};

// The player's settings in a data folder: creates the folder, opens
// settings.sqlite3 there, and falls back to a memory store (holding whatever
// could be read) when no file can be written. Each problem is logged once,
// and a store in memory is also told to the player in a notice.
std::unique_ptr<SettingsStore> OpenSettingsStore(const std::string& folder,
                                                 SettingsOpenReport* report = nullptr);

}  // namespace rf
