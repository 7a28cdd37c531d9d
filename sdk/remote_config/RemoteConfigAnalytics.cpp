/*
 * Turns each named event into one EventLog record of kind config_event.
 */
#include "sdk/remote_config/RemoteConfigAnalytics.h"

#include "sdk/analytics/EventLog.h"

namespace rf {

void RemoteConfigAnalytics::LogEvent(const std::string& name) {
    EventLog::Append({{"kind", "config_event"}, {"name", name}});
}

}  // namespace rf
