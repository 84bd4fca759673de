#pragma once
// Records every analytics event while alive (tests assert on them).
#include <vector>

#include "platform/sdk/AnalyticsSink.h"

namespace engine {

class AnalyticsRecorder : public AnalyticsSink {
public:
    AnalyticsRecorder();
    ~AnalyticsRecorder() override;
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    void Record(const AnalyticsEvent& event) override { events_.push_back(event); }
    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace engine
