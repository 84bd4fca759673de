#pragma once
#include <gtest/gtest.h>

#include "platform/core/Debug.h"

namespace engine::testing {

// Base fixture of every test: captures the log and keeps stderr quiet.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() { Debug::SetStderrEnabled(false); }
    LogCapture log;
};

}  // namespace engine::testing
