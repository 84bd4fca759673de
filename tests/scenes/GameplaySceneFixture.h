#pragma once
// The gameplay scene loaded straight (without the start-up's loading overlays) and stepped on
// the physics step: the fixture of the district's scene tests.
#include <gtest/gtest.h>

#include "core/profile/PlayerDataManager.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Physics.h"
#include "platform/testing/EngineTest.h"
#include "player/character/CharacterController.h"
#include "scenes/GameScenes.h"

class GameplaySceneFixture : public engine::testing::EngineTest {
protected:
    static constexpr float kStep = 0.02f;
    ~GameplaySceneFixture() override { engine::Physics::ResetForTests(); }
    void SetUp() override {
        ZQ::Scenes::RegisterGameScenes();
        PlayerDataManager::LoadData();
        ExpectLog(engine::LogType::Warning, "[LoadingScreen]::HideLoading(): no loading screen in the scene.");
        ExpectLog(engine::LogType::Warning, "[LoadingScreen]::HideSimpleLoading(): no loading screen in the scene.");
        engine::SceneManager::LoadScene("Gameplay");
        Step();
    }
    void Seconds(float s) { StepSeconds(s, kStep); }
    // Steps until done() holds or seconds run out; whether it held.
    template <class F>
    bool Within(float seconds, F done) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            if (done()) return true;
            Step(1, kStep);
        }
        return done();
    }
    static ZQ::CharacterController::CharacterController* Player() {
        return ZQ::CharacterController::CharacterController::LocalPlayerCharacter.get();
    }
};
