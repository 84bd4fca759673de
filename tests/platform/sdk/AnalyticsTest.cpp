/*
 * Checks that logged events go to the sinks alive at the time of the call. The tests register
 * nothing by hand: a sink receives events from its construction until its destruction, so the
 * braces around one decide what it sees. One test compares recorded events in memory, the other
 * reads back the lines that a file sink wrote.
 */
#include <cstdio>
#include <fstream>
#include <limits>

#include "platform/sdk/Analytics.h"
#include "platform/sdk/AnalyticsFileSink.h"
#include "platform/sdk/AnalyticsRecorder.h"
#include "platform/testing/EngineTest.h"

namespace engine {
namespace {

class AnalyticsTest : public testing::EngineTest {};

TEST_F(AnalyticsTest, EventsReachEveryAddedSinkWithTheirParameters) {
    AnalyticsRecorder recorder;
    {
        // Both recorders must get the login event. The inner one is destroyed before the next
        // call, so that call runs with one sink gone.
        AnalyticsRecorder shortLived;
        Analytics::LogEvent("login");
        EXPECT_EQ(shortLived.Events().size(), 1u);
    }
    Analytics::LogEvent("settings_quality", {{"quality", "Low"}, {"level", 5}, {"ratio", 0.5}});
    const std::vector<AnalyticsEvent> expected = {
        {"login", {}},
        {"settings_quality",
         {{"quality", std::string("Low")}, {"level", std::int64_t{5}}, {"ratio", 0.5}}},
    };
    EXPECT_EQ(recorder.Events(), expected);
}

TEST_F(AnalyticsTest, TheFileSinkWritesOneJsonLinePerEvent) {
    const std::string path = ::testing::TempDir() + "analytics-" + std::to_string(::getpid()) + ".jsonl";
    std::remove(path.c_str());
    {
        AnalyticsFileSink sink(path);
        Analytics::LogEvent("get_in_car");
        // The largest 64-bit integer shows a detour through double: it would come out as
        // 9223372036854775808.
        Analytics::LogEvent("police_escape", {{"wanted_level", std::numeric_limits<std::int64_t>::max()},
                                              {"name", "\xd8\xb9\xd9\x84\xd9\x8a"},
                                              {"speed", 2.5}});
    }
    Analytics::LogEvent("after the sink is gone");
    std::ifstream in(path);
    std::string first, second, third;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, R"({"event":"get_in_car","parameters":{}})");
    EXPECT_EQ(second, "{\"event\":\"police_escape\",\"parameters\":{\"wanted_level\":9223372036854775807,"
                      "\"name\":\"\xd8\xb9\xd9\x84\xd9\x8a\",\"speed\":2.5}}");
    EXPECT_FALSE(std::getline(in, third));
    std::remove(path.c_str());
}

}  // namespace
}  // namespace engine
