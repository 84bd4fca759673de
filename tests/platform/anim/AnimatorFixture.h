/*
 * Turns a controller written as JSON into a resource and puts an Animator that uses it on a new
 * object, so a test can keep its state machine next to its checks.
 */
#pragma once
// An animator on an object, driven by a controller written inline as JSON.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/testing/EngineTest.h"

namespace engine::testing {

class AnimatorTest : public EngineTest {
protected:
    static Ref<RuntimeAnimatorController> Controller(const std::string& json) {
        auto controller = std::make_unique<RuntimeAnimatorController>();
        nlohmann::ordered_json::parse(json).get_to(*controller);
        // Counts across tests, so each call registers its controller under a path of its own.
        static int count = 0;
        const std::string path = "Tests/Controller" + std::to_string(count++);
        Resources::Add(path, std::move(controller));
        return Resources::Load<RuntimeAnimatorController>(path);
    }
    Animator* Make(const std::string& json, const std::string& name = "Model") {
        GameObject* go = GameObject::Create(name);
        auto* animator = go->AddComponent<Animator>();
        animator->runtimeAnimatorController = Controller(json);
        return animator;
    }
    // During a crossfade this is still the state being faded from.
    static std::string State(const Animator* a, int layer = 0) { return a->GetCurrentAnimatorStateInfo(layer).name; }
};

}  // namespace engine::testing
