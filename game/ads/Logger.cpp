/*
 * Prefixes ad messages and passes them to the engine log, with an optional copy as a toast. The
 * three level methods share Write, which returns before formatting anything while Enable is off.
 */
#include "game/ads/Logger.h"

#include <sstream>

#include "engine/log.h"
#include "game/ads/ToastMessage.h"

namespace rf {

#ifdef NDEBUG
bool Logger::Enable = false;
#else
bool Logger::Enable = true;
#endif
bool Logger::ShowToasts = false;

namespace {
void Write(LogLevel level, const std::string& message) {
    if (!Logger::Enable) return;
    std::string line = Logger::Line(message);
    rf::Log::Write(level, line);
    if (Logger::ShowToasts) ToastMessage::Show(line);
}
}  // namespace

std::string Logger::Line(const std::string& message) {
    return Format("[ads]{0}", {message});
}
void Logger::Log(const std::string& message) {
    Write(LogLevel::Info, message);
}
void Logger::LogWarning(const std::string& message) {
    Write(LogLevel::Warning, message);
}
void Logger::LogError(const std::string& message) {
    Write(LogLevel::Error, message);
}

std::string NumberText(double value) {
    std::ostringstream out;
    // Uses the stream's default notation: 0.123456789 gives 0.1234568, while 12345678 has too many
    // digits and gives 1.234568e+07.
    out.precision(7);
    out << value;
    return out.str();
}

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace rf
