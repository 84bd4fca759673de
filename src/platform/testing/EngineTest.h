#pragma once
// The test world fixture: a fresh engine on a fake clock, the log captured, input cleared, an
// in-memory preference store and a temporary directory of its own. A warning or an error that
// the test did not announce with ExpectLog fails the test; at the end every piece of static
// engine and game state is reset (StaticState), so all tests of an executable can run in one
// process.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Scene.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    EngineTest();
    ~EngineTest() override;

    // Runs frames of dt seconds each.
    void Step(int frames = 1, float dt = kFrame);
    // Runs whole frames of dt until at least seconds have passed.
    void StepSeconds(float seconds, float dt = kFrame);
    // Registers a scene built by builder and loads it at once.
    Scene LoadScene(const std::string& name, const std::function<void()>& builder);

    // The test expects this warning or error, exactly as written: it must be logged (any
    // number of times) before the test ends, and it does not fail the test.
    void ExpectLog(LogType type, std::string line);
    // As ExpectLog, for lines that go on with a variable part (an exception text, a path).
    void ExpectLogStartingWith(LogType type, std::string start);

    // A directory of this test's own, removed at its end.
    const std::filesystem::path& TempDir() const { return tempDir_; }

    LogCapture log;

private:
    struct Expected {
        LogType type;
        std::string text;
        bool wholeLine;
        bool seen = false;
    };
    void CheckLog();

    std::vector<LogEntry> problems_;  // every warning and error of the test
    int sink_;
    std::vector<Expected> expected_;
    std::filesystem::path tempDir_;
};

}  // namespace engine::testing
