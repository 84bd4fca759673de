/*
 * Logs one message at each of three levels and checks that the capture keeps their order, level
 * and text; the warning and the error are announced first.
 */
#include "platform/testing/EngineTest.h"

using engine::Debug;
using engine::LogType;

class DebugTest : public engine::testing::EngineTest {};

TEST_F(DebugTest, CaptureKeepsLevelsAndExactText) {
    ExpectLog(engine::LogType::Warning, "two");
    ExpectLog(engine::LogType::Error, "three");
    Debug::Log("one");
    Debug::LogWarning("two");
    Debug::LogError("three");
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Messages(LogType::Warning), std::vector<std::string>{"two"});
    EXPECT_EQ(log.Entries()[2].type, LogType::Error);
    EXPECT_EQ(log.Count("one"), 1);
}
