#pragma once
// Appends each analytics event to a file as one line of JSON:
// {"event":"settings_quality","parameters":{"quality":"Low"}}
#include <fstream>
#include <string>

#include "platform/sdk/AnalyticsSink.h"

namespace engine {

class AnalyticsFileSink : public AnalyticsSink {
public:
    // Opens the file for appending; a file that cannot be opened is logged once and the
    // events are dropped.
    explicit AnalyticsFileSink(const std::string& path);
    ~AnalyticsFileSink() override;
    AnalyticsFileSink(const AnalyticsFileSink&) = delete;
    AnalyticsFileSink& operator=(const AnalyticsFileSink&) = delete;

    void Record(const AnalyticsEvent& event) override;
    static std::string ToJsonLine(const AnalyticsEvent& event);

private:
    std::ofstream file_;
};

}  // namespace engine
