#pragma once
// Stand-in for the remote-configuration service's companion analytics: events
// by name, without parameters, recorded in the analytics log as
// {"kind":"config_event","name":"..."}.
#include <string>

namespace rf {

class RemoteConfigAnalytics {
public:
    static void LogEvent(const std::string& name);
};

}  // namespace rf
