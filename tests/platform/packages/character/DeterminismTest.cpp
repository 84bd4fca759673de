/*
 * Plays one fixed input script twice, each time in a newly loaded scene, and reduces everything
 * the characters do to a single 32-bit hash. Every step feeds the hash with the world pose of each
 * transform under each character, the state of each animator layer and three animator parameters.
 * The two runs must agree with each other and with a stored value, so both state carried over
 * between scenes and a change in motion show up. Nothing is compared with a tolerance: one
 * differing bit is enough to fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "CharacterScene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/packages/character/HeadTrack.h"
#include "platform/render/Camera.h"

using namespace engine;
using namespace engine::character;

namespace {

class DeterminismTest : public engine::testing::CharacterTest {
protected:
    static void Rig(ThirdPersonController* c) {
        // Bones are made parent first, since each returned transform is the parent of the next
        // one.
        auto bone = [](const char* name, Transform* parent, Vector3 local) {
            GameObject* go = GameObject::Create(name);
            go->transform()->SetParent(parent, false);
            go->transform()->set_localPosition(local);
            return go->transform();
        };
        Transform* hips = bone("Hips", c->transform(), {0, 1.0f, 0});
        Transform* spine = bone("Spine", hips, {0, 0.2f, 0});
        bone("Head", spine, {0, 0.5f, 0});
        Transform* upper = bone("LeftUpperArm", spine, {-0.2f, 0.3f, 0});
        Transform* lower = bone("LeftLowerArm", upper, {-0.25f, 0, 0});
        bone("LeftHand", lower, {-0.25f, 0, 0});
        c->gameObject()->AddComponent<HeadTrack>()->followCamera = true;
    }

    // Builds the test ground and three characters, plays the same input script for 3 s and
    // hashes every pose on the way.
    std::uint32_t Run(const std::string& sceneName) {
        std::vector<ThirdPersonController*> characters;
        // The callback fills characters by reference, and the frame loop below relies on that
        // having happened.
        LoadScene(sceneName, [&] {
            Ground();
            Block("Step", {0, 0.2f, 6}, {3, 0.4f, 4});
            Block("Ramp", {6, 0, 6}, {3, 0.2f, 8}, {-20, 0, 0});
            GameObject* camera = GameObject::Create("Main Camera");
            camera->set_tag("MainCamera");
            camera->AddComponent<Camera>();
            camera->transform()->SetPositionAndRotation({3, 3, -5}, Quaternion::Euler(15, 0, 0));
            for (int i = 0; i < 3; ++i) {
                ThirdPersonController* c = Character("Walker" + std::to_string(i), {3.0f * static_cast<float>(i), 0, 0});
                Rig(c);
                characters.push_back(c);
            }
        });
        std::uint32_t h = 2166136261u;
        // FNV-1a over the raw bits, so even 0.0f and -0.0f count as different. Shifting takes the
        // low byte first on any machine: 1.0f, 0x3f800000, goes in as 00, 00, 80, 3f.
        auto mix = [&h](float v) {
            std::uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            for (int k = 0; k < 4; ++k) {
                h ^= (bits >> (8 * k)) & 0xffu;
                h *= 16777619u;
            }
        };
        for (int frame = 0; frame < 180; ++frame) {
            const float t = static_cast<float>(frame) * kFrame;
            for (size_t i = 0; i < characters.size(); ++i) {
                ThirdPersonController* c = characters[i];
                auto* input = Input(c);
                // Each character weaves at its own rate, 1, 2 and 3 radians per second, so their
                // paths differ. The forward part turns negative at about 2.24 s, which makes the
                // last 45 frames run backwards.
                input->move = {std::sin(t * (1.0f + static_cast<float>(i))) * 0.8f, std::cos(t * 0.7f)};
                // Sprint is held for frames 31 to 69, so the jump at frame 60 starts from a
                // sprint. The rolls fall on frames 120, 121 and 122, one per character.
                input->sprint = frame > 30 && frame < 70;
                if (frame == 60) c->Jump();
                if (frame == 120 + static_cast<int>(i)) c->Roll();
                if (frame == 150) c->Crouch();
            }
            Step();
            for (ThirdPersonController* c : characters) {
                for (Transform* t2 : c->GetComponentsInChildren<Transform>()) {
                    const Vector3 p = t2->position();
                    const Quaternion q = t2->rotation();
                    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(v);
                }
                const Animator* a = c->animator();
                for (int l = 0; l < a->layerCount(); ++l) {
                    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(l);
                    mix(static_cast<float>(info.shortNameHash));
                    mix(info.normalizedTime);
                }
                for (const char* p : {"InputVertical", "InputMagnitude", "GroundDistance"}) mix(a->GetFloat(p));
            }
        }
        return h;
    }
};

TEST_F(DeterminismTest, TheSameInputScriptGivesTheSamePosesHash) {
    const std::uint32_t first = Run("First");
    const std::uint32_t second = Run("Second");
    EXPECT_EQ(first, second);
    // Pins the result across builds, which comparing two runs cannot do. Changing the script, the
    // rig, the scene or the order of the mix calls changes this value too.
    EXPECT_EQ(first, 3222500658u);
}

}  // namespace
