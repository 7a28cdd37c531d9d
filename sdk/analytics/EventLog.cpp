/*
 * Keeps each analytics line in memory and, when a data folder is set, appends it to a file there.
 * The file is opened lazily by the first Append and stays open until the folder changes or Clear
 * is called. File errors are logged but do not stop the recording in memory.
 */
#include "sdk/analytics/EventLog.h"

#include <filesystem>

#include "engine/log.h"
#include "engine/settings/data_folder.h"

namespace rf {
namespace {
struct EventLogState {
    std::string folder;
    std::FILE* file = nullptr;
    bool openFailed = false;   // reported once per folder
    bool writeFailed = false;  // reported once per folder
    std::vector<Json> lines;

    void Close() {
        if (file) std::fclose(file);
        file = nullptr;
        // Resetting the flags allows a new attempt, and a new report, after the next open.
        openFailed = writeFailed = false;
    }
    ~EventLogState() { Close(); }
};
EventLogState& St() {
    static EventLogState s;
    return s;
}

std::FILE* OpenFile(EventLogState& s) {
    // Returns the open file, or null without retrying once an open has failed or when there is no
    // folder.
    if (s.file || s.openFailed || s.folder.empty()) return s.file;
    std::error_code ec;
    std::filesystem::create_directories(s.folder, ec);
    std::string path = EventLog::FilePath();
    // Append mode keeps lines from earlier runs and lets writing continue after Clear.
    s.file = std::fopen(path.c_str(), "ab");
    if (!s.file) {
        s.openFailed = true;
        Log::Error("analytics log: cannot open " + path + " for writing; events are kept in memory only");
    }
    return s.file;
}
}  // namespace

void EventLog::SetDataFolder(const std::string& folder) {
    auto& s = St();
    // Closes the old file first; otherwise OpenFile would keep returning it for the new folder.
    s.Close();
    s.folder = folder;
}

const std::string& EventLog::DataFolder() {
    return St().folder;
}

std::string EventLog::FilePath() {
    if (St().folder.empty()) return {};
    return (std::filesystem::path(St().folder) / FileName).string();
}

void EventLog::Append(const Json& line) {
    auto& s = St();
    s.lines.push_back(line);
    if (std::FILE* f = OpenFile(s)) {
        // Texts from the game may carry bytes that are not UTF-8; keep them visible instead of failing.
        std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
        // The flush counts as part of the write, so an error that only surfaces when buffered data
        // goes out is noticed too.
        bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
        if (ok) DataFolder::NotifyWritten();
        if (!ok && !s.writeFailed) {
            s.writeFailed = true;
            Log::Error("analytics log: writing " + FilePath() + " failed");
        }
    }
}

const std::vector<Json>& EventLog::Lines() {
    return St().lines;
}

void EventLog::Clear() {
    auto& s = St();
    s.lines.clear();
    s.Close();
}

}  // namespace rf
