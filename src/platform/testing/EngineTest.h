#pragma once
// The test world fixture: a fresh engine on a fake clock, the log captured, input cleared.
#include <gtest/gtest.h>

#include <functional>
#include <string>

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

    LogCapture log;
};

}  // namespace engine::testing
