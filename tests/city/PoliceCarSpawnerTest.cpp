/*
 * Checks how police cars are pooled, sent to spawn points and taken back. Build makes a scene with
 * inactive car templates, a row of spawn points and a target at the origin; DispatchPoliceCar then
 * moves cars from pooledCars into ActiveCars, and a reset or a crime manager's ResetAll returns
 * them. Spawn points are shared state: a used one stays blocked until a delayed clear, so the
 * order of dispatches and the time stepped between them decide where a car appears.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "city/CrimeManager.h"
#include "city/PlayerCriminalHistory.h"
#include "city/PoliceCarSpawner.h"
#include "city/PoliceOfficerAI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/testing/EngineTest.h"

namespace {

using namespace Tolvek::PoliceSystem;
using engine::LogType;
using engine::Vector3;

class PoliceCarSpawnerTest : public engine::testing::EngineTest {
protected:
    // A spawner over templates of the given models (each with one officer), and spawn points
    // 0..points-1 at x = 10 m, 20 m, ... from the target at the origin.
    void Build(std::vector<CopCarModel> models, int points = 11, int pool = 4, bool ignoreLimit = false) {
        // The arguments are captured by value and the members through this, so the builder does
        // not depend on the caller's locals.
        LoadScene("Police", [=, this] {
            target = engine::GameObject::Create("Player")->transform();
            engine::GameObject* root = engine::GameObject::Create("Spawner");
            spawner = root->AddComponent<PoliceCarSpawner>();
            spawner->MaxPooledCars = pool;
            spawner->IgnorePoolMaxLimit = ignoreLimit;
            spawner->PoliceCarsContainer = engine::GameObject::Create("Cars")->transform();
            for (CopCarModel model : models) {
                engine::GameObject* car = engine::GameObject::Create("Police Car Template");
                auto* chaser = car->AddComponent<PoliceChaser>();
                chaser->CarModel = model;
                engine::GameObject* officer = engine::GameObject::Create("Officer");
                officer->transform()->SetParent(car->transform());
                // Each template car owns one officer as a child object, which the reset test later
                // detaches to imitate an officer who has got out.
                chaser->PoliceOfficers.emplace_back(officer->AddComponent<PoliceOfficerAI>());
                // Inactive, so the template itself does not take part in the scene.
                car->SetActive(false);
                spawner->PoliceCarPrefabs.push_back(chaser);
            }
            for (int i = 0; i < points; ++i) {
                engine::GameObject* point = engine::GameObject::Create("Spawn Point");
                // Points grow more distant with their index, so nearest to the target also means
                // lowest index.
                point->transform()->set_position({10.0f * static_cast<float>(i + 1), 0, 0});
                spawner->SpawnPoints.push_back(point->transform());
            }
        });
    }
    int PointOf(const PoliceChaser* car) const {
        // Reverses the layout in Build: x = 20 gives 20 / 10 - 1 = 1. It is meaningful only for a
        // car standing on a point; one at the origin gives -1.
        return static_cast<int>(car->transform()->position().x / 10.0f) - 1;
    }
    int CountModel(CopCarModel model) const {
        return static_cast<int>(std::count_if(spawner->pooledCars.begin(), spawner->pooledCars.end(),
                                              [&](const auto& c) { return c->CarModel == model; }));
    }

    engine::Transform* target = nullptr;
    PoliceCarSpawner* spawner = nullptr;
};

TEST_F(PoliceCarSpawnerTest, ThePoolSharesItsSizeAmongTheTemplates) {
    using M = CopCarModel;
    struct Case {
        std::vector<M> templates;
        // The pool size is divided by the number of templates and rounded down: 4 / 2 gives two
        // cars each, 4 / 3 one each, and 4 / 5 none at all.
        size_t cars;
    } cases[] = {{{M::ChavroletCaprice, M::ToyotaFJCruiser}, 4},
                 {{M::ChavroletCaprice, M::ToyotaFJCruiser, M::ToyotaFJCruiser}, 3},
                 {{M::ChavroletCaprice, M::ChavroletCaprice, M::ChavroletCaprice, M::ChavroletCaprice, M::ToyotaFJCruiser}, 0}};
    for (const Case& c : cases) {
        Build(c.templates);
        EXPECT_EQ(spawner->pooledCars.size(), c.cars);
        EXPECT_EQ(spawner->GetActiveCount(), 0);
    }
    // Looks at the last scene built, where five templates share a pool of 4 and even the single
    // model of its kind gets no car.
    EXPECT_EQ(CountModel(M::ToyotaFJCruiser), 0);
}

TEST_F(PoliceCarSpawnerTest, WithoutTemplatesEveryRequestLogsAndSendsNothing) {
    ExpectLog(LogType::Error, "[PoliceCarSpawner]: Missing police car prefabs!");
    Build({});
    spawner->DispatchPoliceCar(target, CopCarModel::ChavroletCaprice);
    EXPECT_TRUE(spawner->ActiveCars.empty());
}

TEST_F(PoliceCarSpawnerTest, ARequestTakesAnIdleCarOfItsModelOrMakesOneWhenTheLimitIsIgnored) {
    for (bool ignoreLimit : {false, true}) {
        Build({CopCarModel::ChavroletCaprice, CopCarModel::ToyotaFJCruiser}, 11, 4, ignoreLimit);
        // The pool of 4 holds two cars of this model. The third request finds none idle: it is
        // dropped under the limit, or adds a fifth car to the pool when the limit is ignored. The
        // idle cars of the other model are not used instead.
        for (int i = 0; i < 3; ++i) spawner->DispatchPoliceCar(target, CopCarModel::ToyotaFJCruiser);
        EXPECT_EQ(spawner->ActiveCars.size(), ignoreLimit ? 3u : 2u);
        EXPECT_EQ(spawner->pooledCars.size(), ignoreLimit ? 5u : 4u);
        EXPECT_EQ(spawner->GetActiveCount(), ignoreLimit ? 3 : 2);
    }
}

TEST_F(PoliceCarSpawnerTest, DispatchesTakeTheNearestFreePointNeverPointZeroAndFreeThemTenSecondsOn) {
    Build({CopCarModel::ChavroletCaprice}, 11, 8);
    spawner->DispatchPoliceCar(target, CopCarModel::ChavroletCaprice);
    spawner->DispatchPoliceCar(target, CopCarModel::ChavroletCaprice);
    ASSERT_EQ(spawner->ActiveCars.size(), 2u);
    // Point 0 is the nearest to the target, yet the first car goes to point 1 and the second to
    // point 2.
    EXPECT_EQ(PointOf(spawner->ActiveCars[0].get()), 1);
    EXPECT_EQ(PointOf(spawner->ActiveCars[1].get()), 2);
    // Just past the ten seconds after which the used points are cleared. From then on a point can
    // be refused only because a car stands on it.
    StepSeconds(10.1f);
    EXPECT_TRUE(spawner->usedPoints.empty());
    // The first car still stands on its point; the second drove off.
    spawner->ActiveCars[1]->transform()->set_position({0, 0, 50});
    spawner->DispatchPoliceCar(target, CopCarModel::ChavroletCaprice);
    // Point 1 is still occupied by the first car and the second has left point 2, so point 2 is
    // the nearest free one.
    EXPECT_EQ(PointOf(spawner->ActiveCars[2].get()), 2);
    // A car jumping back near the target passes over no used point, yet over the taken ones.
    spawner->TranslateToNearestSpawnPoint(spawner->ActiveCars[1]->transform(), target, false);
    // Points 1 and 2 now have cars on them, which leaves point 3 as the nearest.
    EXPECT_EQ(PointOf(spawner->ActiveCars[1].get()), 3);
}

// Fewer points than the fallback needs: the last one stands in for it, and the shortage is logged.
TEST_F(PoliceCarSpawnerTest, WithFewSpawnPointsTheOnesThereAreAreUsed) {
    ExpectLog(LogType::Warning, "[PoliceCarSpawner]: Only 3 spawn points; point 2 is the fallback.");
    Build({CopCarModel::ChavroletCaprice}, 3);
    // With one template the pool holds four cars, so three requests are limited by points and not
    // by cars. Points 1 and 2 go first; the third finds nothing free and shares point 2.
    for (int i = 0; i < 3; ++i) spawner->DispatchPoliceCar(target, CopCarModel::ChavroletCaprice);
    ASSERT_EQ(spawner->ActiveCars.size(), 3u);
    EXPECT_EQ(PointOf(spawner->ActiveCars[0].get()), 1);
    EXPECT_EQ(PointOf(spawner->ActiveCars[1].get()), 2);
    EXPECT_EQ(PointOf(spawner->ActiveCars[2].get()), 2);
}

TEST_F(PoliceCarSpawnerTest, AForcedResetPoolsEveryCarAndItsOfficers) {
    Build({CopCarModel::ChavroletCaprice, CopCarModel::ToyotaFJCruiser});
    spawner->DispatchPoliceCar(target, CopCarModel::ChavroletCaprice);
    spawner->DispatchPoliceCar(target, CopCarModel::ToyotaFJCruiser);
    // Taken before the reset, which empties ActiveCars; the car itself lives on in the pool.
    PoliceChaser* car = spawner->ActiveCars[0].get();
    engine::GameObject* officer = car->PoliceOfficers[0]->gameObject();
    // Puts the officer outside the car and awake. The reset has to hide him and attach him to his
    // car again, or the next dispatch would send the car without him.
    officer->transform()->SetParent(nullptr);
    officer->SetActive(true);
    spawner->ResetAllCars(true, false);
    EXPECT_TRUE(spawner->ActiveCars.empty());
    EXPECT_EQ(spawner->GetActiveCount(), 0);
    EXPECT_EQ(car->transform()->position(), Vector3::zero());
    EXPECT_FALSE(officer->activeSelf());
    EXPECT_EQ(officer->transform()->parent(), car->transform());
}

// The replacement may grow the pool while the reset walks it.
TEST_F(PoliceCarSpawnerTest, OnlyCarsLostBeyondTenKilometresAreReplaced) {
    // A pool of one, already in use, forces the replacement to be a new car, which is why the pool
    // ends with two.
    Build({CopCarModel::ChavroletCaprice}, 11, 1, true);
    spawner->DispatchPoliceCar(target, CopCarModel::ChavroletCaprice);
    PoliceChaser* car = spawner->ActiveCars[0].get();
    // Set by hand, with no frame stepped before the reset that could recompute it. 9000 keeps the
    // car and 10001 replaces it.
    car->Distance = 9000.0f;
    spawner->ResetAllCars(false, false);
    EXPECT_EQ(spawner->ActiveCars[0].get(), car);
    car->Distance = 10001.0f;
    spawner->ResetAllCars(false, false);
    ASSERT_EQ(spawner->ActiveCars.size(), 1u);
    EXPECT_NE(spawner->ActiveCars[0].get(), car);
    EXPECT_FALSE(car->gameObject()->activeSelf());
    EXPECT_EQ(spawner->pooledCars.size(), 2u);
}

TEST_F(PoliceCarSpawnerTest, ThePendingClearOfUsedPointsEndsWithItsScene) {
    Build({CopCarModel::ChavroletCaprice});
    spawner->DispatchPoliceCar(target, CopCarModel::ChavroletCaprice);
    // The delayed clear is now pending; leaving the scene must end it along with the spawner, and
    // the eleven seconds below run past the moment it would have fired.
    EXPECT_TRUE(spawner->isResettingPoints);
    LoadScene("Elsewhere", [] { engine::GameObject::Create("Nothing"); });
    StepSeconds(11.0f);  // nothing resumes on the destroyed spawner
    EXPECT_EQ(PoliceCarSpawner::Instance(), nullptr);
}

TEST_F(PoliceCarSpawnerTest, ACrimeSendsPooledCarsAndTheResetTakesThemBack) {
    Build({CopCarModel::ChavroletCaprice, CopCarModel::ToyotaFJCruiser});
    CrimeManager* manager = engine::GameObject::Create("CrimeManager")->AddComponent<CrimeManager>();
    target->gameObject()->AddComponent<PlayerCriminalHistory>();
    for (int i = 0; i < 5; ++i)
        manager->WantedLevels[static_cast<std::size_t>(i)] = {10 + 100 * i, 2, 30.0f, CopCarModel::ToyotaFJCruiser};
    StepSeconds(1.1f);
    // Nothing in the test hands the spawner to the manager, so the manager has to find it by
    // itself, both here and in ResetAll.
    manager->CommittedACrime("ShotOrKilledPolice");
    // Two is also all the pool holds of this model: 4 cars shared between two templates.
    ASSERT_EQ(spawner->ActiveCars.size(), 2u);
    for (const auto& car : spawner->ActiveCars) EXPECT_EQ(car->CarModel, CopCarModel::ToyotaFJCruiser);
    manager->ResetAll();
    EXPECT_TRUE(spawner->ActiveCars.empty());
    EXPECT_EQ(spawner->GetActiveCount(), 0);
}

}  // namespace
