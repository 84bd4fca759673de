/*
 * Checks that a spawner sets copies of its figures in rings around its own position, turned
 * towards a look target. The spawner is configured inside the LoadScene callback, one Step lets it
 * place the crowd, and spawned() is then measured. The second test uses figures that implement
 * IStandingCrowdMember, which are handed the point to look at and keep their rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/packages/crowd/IStandingCrowdMember.h"
#include "platform/packages/crowd/StandingCrowdSpawner.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {

// A figure that turns itself: it keeps the point it was told.
class Figure : public MonoBehaviour, public IStandingCrowdMember {
public:
    void SetTarget(Vector3 point) override {
        target = point;
        ++told;
    }
    Vector3 target;
    int told = 0;
};

using StandingCrowd = engine::testing::EngineTest;

TEST_F(StandingCrowd, SpawnerRingsItsPositionWithFiguresFacingTheLookTarget) {
    StandingCrowdSpawner* spawner = nullptr;
    LoadScene("Square", [&] {
        GameObject* plain = GameObject::Create("Plain");
        // The template is inactive but its copies must be active, so the spawner has to switch on
        // what it places.
        plain->SetActive(false);
        GameObject* stage = GameObject::Create("Stage");
        stage->transform()->set_position({10, 0, 0});
        GameObject* go = GameObject::Create("Crowd");
        go->transform()->set_position({10, 0, 0});
        spawner = go->AddComponent<StandingCrowdSpawner>();
        spawner->figures = {plain};
        spawner->lookTarget = stage->transform();
        spawner->count = 10;
        spawner->radius = 1.0f;
        // The ring is 2 * pi * 1 = 6.28 m round, which at 1 m spacing leaves six whole places; the
        // other four of the ten go on the next ring, at 1 + 1 = 2 m.
        spawner->spacing = 1.0f;  // six fit on the first ring
        spawner->rowSpacing = 1.0f;
    });
    Step();
    ASSERT_EQ(spawner->spawned().size(), 10u);
    int inner = 0, outer = 0;
    for (const Ref<GameObject>& f : spawner->spawned()) {
        ASSERT_TRUE(f && f->activeSelf());
        EXPECT_EQ(f->transform()->parent(), spawner->transform());
        const Vector3 p = f->transform()->position();
        const float r = Vector3::Distance(p, {10, 0, 0});
        if (std::abs(r - 1.0f) < 1e-3f) ++inner;
        if (std::abs(r - 2.0f) < 1e-3f) ++outer;
        const Vector3 toStage = (Vector3(10, 0, 0) - p).normalized();
        EXPECT_GT(Vector3::Dot(f->transform()->forward(), toStage), 0.999f);
    }
    EXPECT_EQ(inner, 6);
    EXPECT_EQ(outer, 4);
    spawner->Spawn();
    EXPECT_EQ(spawner->spawned().size(), 10u) << "a second call adds nobody";
}

TEST_F(StandingCrowd, FiguresThatTurnThemselvesAreToldWhereToLook) {
    StandingCrowdSpawner* spawner = nullptr;
    LoadScene("Square", [&] {
        GameObject* figure = GameObject::Create("Figure");
        figure->AddComponent<Figure>();
        figure->SetActive(false);
        spawner = GameObject::Create("Crowd")->AddComponent<StandingCrowdSpawner>();
        spawner->figures = {figure};
        // No lookTarget is set here; the point told is then expected to be the origin, where this
        // spawner also stands.
        spawner->count = 3;
    });
    Step();
    ASSERT_EQ(spawner->spawned().size(), 3u);
    for (const Ref<GameObject>& f : spawner->spawned()) {
        const Figure* figure = f->GetComponent<Figure>();
        // Counting the calls catches a figure that is told twice, which the target alone would not
        // show.
        EXPECT_EQ(figure->told, 1);
        EXPECT_EQ(figure->target, Vector3::zero());
        EXPECT_EQ(f->transform()->rotation(), Quaternion::identity()) << "left to the figure";
    }
}

}  // namespace
