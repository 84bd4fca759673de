// A pile of bodies falling onto a floor comes to the same poses, bit for bit, every run.
#include <cstdint>
#include <string>

#include "PhysicsFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/testing/PoseHash.h"

using namespace engine;

namespace {

class DeterminismTest : public engine::testing::PhysicsTest {
protected:
    // Boxes and balls dropped with offsets and turns so that they hit, roll and settle.
    static void Pile() {
        Floor();
        for (int i = 0; i < 12; ++i) {
            const Vector3 at{0.3f * static_cast<float>(i % 3), 1.0f + 1.2f * static_cast<float>(i), 0.2f * static_cast<float>(i % 4)};
            Collider* shape = i % 2 ? static_cast<Collider*>(Ball("Ball" + std::to_string(i), at, 0.4f))
                                    : Box("Box" + std::to_string(i), at, {0.8f, 0.6f, 1.0f});
            shape->transform()->set_rotation(Quaternion::Euler(10.0f * i, 25.0f * i, 5.0f * i));
            shape->gameObject()->AddComponent<Rigidbody>();
        }
    }

    // Loads a fresh pile, steps it and hashes every body's pose.
    std::uint64_t Run(int steps) {
        SceneManager::LoadScene("Pile");
        Steps(steps);
        engine::testing::PoseHash hash;
        for (Rigidbody* body : Object::FindObjectsOfType<Rigidbody>()) hash.Add(body->transform());
        return hash.value();
    }
};

TEST_F(DeterminismTest, APileSteppedTheSameGivesThePinnedPoseHash) {
    SceneManager::AddScene("Pile", Pile);
    const std::uint64_t first = Run(250);
    EXPECT_EQ(Run(250), first) << "a second run in the same process";
    EXPECT_EQ(first, 14415522959083726408ull);
    EXPECT_LT(GameObject::Find("Box10")->transform()->position().y, 5.0f) << "the pile fell";
}

}  // namespace
