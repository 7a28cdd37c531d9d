/*
 * Sends each log line to three places: a bounded list of recent lines, stderr and the registered
 * sinks. Write does the work, and one shared LogState holds the settings, the lines and the sinks.
 * LogCapture is a sink with a lifetime: it registers itself when built and unregisters when
 * destroyed. Format is separate and only builds text.
 */
#include "engine/log.h"

#include <cstdio>
#include <map>

#include "engine/utf8.h"

namespace rf {
namespace {
struct LogState {
    LogLevel echoLevel = LogLevel::Info;
    bool echo = true;
    std::deque<std::string> recent;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
};
// Built on first use, so code that logs during static initialisation still finds it ready.
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "[debug] ";
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
    auto& s = State();
    std::string line = Prefix(level) + ValidUtf8(text);
    s.recent.push_back(line);
    // One line goes in per call, so dropping a single line is enough to hold the list at 1000.
    if (s.recent.size() > 1000) s.recent.pop_front();
    if (s.echo && level >= s.echoLevel) std::fprintf(stderr, "%s\n", line.c_str());
    if (!s.sinks.empty()) {
        // Sinks get the text without its prefix, since the level travels beside it.
        LogLine l{level, ValidUtf8(text)};
        auto sinks = s.sinks;  // a sink may remove itself
        // Walking the copy also means that a sink removed by an earlier one still gets this line,
        // and a sink added meanwhile starts with the next.
        for (auto& [id, sink] : sinks) sink(l);
    }
}

void Log::SetEchoLevel(LogLevel level) { State().echoLevel = level; }
void Log::SetEcho(bool echo) { State().echo = echo; }

std::vector<std::string> Log::Recent(size_t count) {
    auto& r = State().recent;
    size_t from = r.size() > count ? r.size() - count : 0;
    return {r.begin() + static_cast<long>(from), r.end()};
}
void Log::ClearRecent() { State().recent.clear(); }

// Ids only grow, so an old id can't remove a newer sink. The map is ordered by id, so sinks run in
// the order they were added.
int Log::AddSink(Sink sink) {
    auto& s = State();
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}
void Log::RemoveSink(int id) { State().sinks.erase(id); }

LogCapture::LogCapture() {
    // The sink holds this object's address, which is why a LogCapture can't be copied.
    m_id = Log::AddSink([this](const LogLine& l) { m_lines.push_back(l); });
}
LogCapture::~LogCapture() { Log::RemoveSink(m_id); }
bool LogCapture::Contains(const std::string& fragment) const { return Count(fragment) > 0; }
// Counts matching lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::Count(const std::string& fragment) const {
    int n = 0;
    for (auto& l : m_lines)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

// A placeholder without a matching argument stays as written: with one argument "a", "{0} {1}"
// gives "a {1}". Inserted text is not scanned again, so braces inside an argument are left alone.
std::string Format(std::string pattern, const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string::npos) {
                std::string num = pattern.substr(i + 1, close - i - 1);
                if (!num.empty() && num.find_first_not_of("0123456789") == std::string::npos) {
                    size_t k = std::stoul(num);
                    if (k < args.size()) {
                        out += args[k];
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace rf
