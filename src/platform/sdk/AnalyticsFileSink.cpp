/*
 * Writes events as JSON lines from the moment it is built until it is destroyed, adding and
 * removing itself as a sink.
 */
#include "platform/sdk/AnalyticsFileSink.h"

#include "platform/core/Debug.h"
#include "platform/json/JsonUtility.h"
#include "platform/sdk/Analytics.h"

namespace engine {

AnalyticsFileSink::AnalyticsFileSink(const std::string& path) : file_(path, std::ios::app) {
    if (!file_) Debug::LogError("[Analytics]: Cannot write the analytics file " + path + "; events are dropped.");
    Analytics::AddSink(this);
}

AnalyticsFileSink::~AnalyticsFileSink() { Analytics::RemoveSink(this); }

void AnalyticsFileSink::Record(const AnalyticsEvent& event) {
    if (!file_) return;
    file_ << ToJsonLine(event) << '\n';
    // Flushed per event so that lines already written survive a crash of the program.
    file_.flush();
}

std::string AnalyticsFileSink::ToJsonLine(const AnalyticsEvent& event) {
    Json parameters = Json::object();
    for (const AnalyticsParameter& parameter : event.parameters) {
        // Numbers stay numbers in the JSON; a repeated name keeps the last value.
        std::visit([&](const auto& value) { parameters[parameter.name] = value; }, parameter.value);
    }
    return JsonUtility::Dump(Json{{"event", event.name}, {"parameters", std::move(parameters)}});
}

}  // namespace engine
