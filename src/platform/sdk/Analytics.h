#pragma once
// The analytics service: named events with named parameters, handed to every sink that is
// added. Safe to call from any thread.
#include <string_view>
#include <vector>

#include "platform/sdk/AnalyticsEvent.h"

namespace engine {

class AnalyticsSink;

class Analytics {
public:
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters);

    // The sink is not owned; it stays added until removed.
    static void AddSink(AnalyticsSink* sink);
    static void RemoveSink(AnalyticsSink* sink);
};

}  // namespace engine
