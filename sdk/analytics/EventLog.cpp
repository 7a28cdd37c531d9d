#include "sdk/analytics/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/log.h"
#include "engine/settings/data_folder.h"

namespace rf {
namespace {
// Lines kept in memory: the newest kMaxLines, trimmed to half when full, so a long run does not
// grow without end (the file keeps them all).
constexpr size_t kMaxLines = 4096;

struct EventLogState {
    std::string folder;
    int file = -1;
    bool openFailed = false;   // reported once per folder
    bool writeFailed = false;  // reported once per folder
    std::vector<Json> lines;

    void Close() {
        if (file >= 0) ::close(file);
        file = -1;
        openFailed = writeFailed = false;
    }
    ~EventLogState() { Close(); }
};
EventLogState& St() {
    static EventLogState s;
    return s;
}

// A line cut short by a full disk or a kill is cut off, so the next one starts on its own line.
void CutTornTail(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_size == 0) return;
    off_t end = st.st_size;
    char c = 0;
    if (pread(fd, &c, 1, end - 1) == 1 && c == '\n') return;
    char buffer[4096];
    while (end > 0) {
        off_t from = end > static_cast<off_t>(sizeof buffer) ? end - static_cast<off_t>(sizeof buffer) : 0;
        ssize_t n = pread(fd, buffer, static_cast<size_t>(end - from), from);
        if (n <= 0) return;
        for (ssize_t i = n - 1; i >= 0; --i)
            if (buffer[i] == '\n') {
                if (ftruncate(fd, from + i + 1) != 0) return;
                Log::Warning("analytics log: " + EventLog::FilePath() + ": an unfinished last line was cut off");
                return;
            }
        end = from;
    }
    if (ftruncate(fd, 0) == 0)
        Log::Warning("analytics log: " + EventLog::FilePath() + ": an unfinished last line was cut off");
}

int OpenFile(EventLogState& s) {
    if (s.file >= 0 || s.openFailed || s.folder.empty()) return s.file;
    std::error_code ec;
    std::filesystem::create_directories(s.folder, ec);
    std::string path = EventLog::FilePath();
    // Never through a symbolic link: the log stays in the data folder.
    s.file = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (s.file < 0) {
        s.openFailed = true;
        std::string why = errno == ELOOP ? "it is a symbolic link, which the game does not follow" : std::strerror(errno);
        Log::Error("analytics log: cannot open " + path + " for writing (" + why + "); events are kept in memory only");
        return s.file;
    }
    CutTornTail(s.file);
    return s.file;
}

// The whole line or nothing: a write cut short is taken back.
bool WriteLine(int fd, const std::string& text) {
    struct stat st;
    if (fstat(fd, &st) != 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Taken back; should even that fail, the next open cuts the torn tail.
            bool cut = ftruncate(fd, st.st_size) == 0;
            (void)cut;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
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
    if (s.lines.size() >= kMaxLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 2);
    s.lines.push_back(line);
    if (int fd = OpenFile(s); fd >= 0) {
        // Texts from the game may carry bytes that are not UTF-8; keep them visible instead of failing.
        std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
        bool ok = WriteLine(fd, text);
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
