#pragma once
#include "platform/sdk/AnalyticsEvent.h"

namespace engine {

// Where analytics events go (a file for the game, memory for tests).
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Record(const AnalyticsEvent& event) = 0;
};

}  // namespace engine
