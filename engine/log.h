#pragma once
// The engine console: levelled log lines to stderr and to a ring of recent
// lines (the runner dumps them); tests capture lines with LogCapture.
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace rf {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Debug(const std::string& text) { Write(LogLevel::Debug, text); }
    static void Info(const std::string& text) { Write(LogLevel::Info, text); }
    static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    static void Error(const std::string& text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, const std::string& text);

    // Lines below this level are dropped from stderr (they still reach captures and the ring).
    static void SetEchoLevel(LogLevel level);
    static void SetEcho(bool echo);
    // The last lines written, oldest first.
    static std::vector<std::string> Recent(size_t count = 100);
    static void ClearRecent();

    using Sink = std::function<void(const LogLine&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<LogLine>& Lines() const { return m_lines; }
    bool Contains(const std::string& fragment) const;
    int Count(const std::string& fragment) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<LogLine> m_lines;
    int m_id;
};

// "{0} and {1}" style formatting, as the game's log lines are written.
std::string Format(std::string pattern, const std::vector<std::string>& args);

}  // namespace rf
