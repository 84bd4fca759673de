#include "platform/testing/EngineTest.h"

#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/LayerMask.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Random.h"

namespace engine::testing {

EngineTest::EngineTest() {
    Debug::SetStderrEnabled(false);
    Random::InitState(12345);
}

EngineTest::~EngineTest() {
    Engine::Shutdown();
    Input::ResetForTests();
    TouchControls::ResetForTests();
    Application::ResetForTests();
    Clock::ResetForTests();
    LayerMask::ResetForTests();
}

void EngineTest::Step(int frames, float dt) { Engine::Step(frames, dt); }

void EngineTest::StepSeconds(float seconds, float dt) {
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
    Engine::Step(frames, dt);
}

Scene EngineTest::LoadScene(const std::string& name, const std::function<void()>& builder) {
    SceneManager::AddScene(name, builder);
    SceneManager::LoadScene(name);
    return SceneManager::GetActiveScene();
}

}  // namespace engine::testing
