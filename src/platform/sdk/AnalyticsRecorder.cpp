/*
 * Adds the recorder as a sink when it is made and removes it when destroyed.
 */
#include "platform/sdk/AnalyticsRecorder.h"

#include "platform/sdk/Analytics.h"

namespace engine {

AnalyticsRecorder::AnalyticsRecorder() { Analytics::AddSink(this); }

AnalyticsRecorder::~AnalyticsRecorder() { Analytics::RemoveSink(this); }

}  // namespace engine
