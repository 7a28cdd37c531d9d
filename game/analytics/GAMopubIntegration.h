#pragma once
// Impression-level revenue from the mediation SDK is not reported by this game:
// listening accepts a handler and never calls it.
#include <functional>
#include <string>

namespace rf {

class GAMopubIntegration {
public:
    static void ListenForImpressions(const std::function<void(const std::string&)>&) {}
};

}  // namespace rf
