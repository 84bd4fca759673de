/*
 * Keeps one process-wide list of sinks behind a mutex and hands events to them in the order they
 * were added, on the thread that logs.
 */
#include "platform/sdk/Analytics.h"

#include <algorithm>
#include <mutex>

#include "platform/sdk/AnalyticsSink.h"

namespace engine {
namespace {

struct Sinks {
    std::mutex mutex;
    std::vector<AnalyticsSink*> list;
};

Sinks& AllSinks() {
    static Sinks sinks;
    return sinks;
}

}  // namespace

void Analytics::LogEvent(std::string_view name) { LogEvent(name, {}); }

void Analytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    AnalyticsEvent event{std::string(name), std::move(parameters)};
    Sinks& sinks = AllSinks();
    // The lock is held while sinks record, so a removed sink gets no further call once RemoveSink
    // returns. A sink must not log, add or remove from Record, as the mutex isn't recursive.
    std::lock_guard lock(sinks.mutex);
    for (AnalyticsSink* sink : sinks.list) sink->Record(event);
}

void Analytics::AddSink(AnalyticsSink* sink) {
    Sinks& sinks = AllSinks();
    std::lock_guard lock(sinks.mutex);
    if (std::find(sinks.list.begin(), sinks.list.end(), sink) == sinks.list.end()) sinks.list.push_back(sink);
}

void Analytics::RemoveSink(AnalyticsSink* sink) {
    Sinks& sinks = AllSinks();
    std::lock_guard lock(sinks.mutex);
    std::erase(sinks.list, sink);
}

}  // namespace engine
