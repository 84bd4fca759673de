#include <gtest/gtest.h>

#include "city/Escape.h"
#include "city/Grid.h"
#include "city/NpcHealth.h"
#include "city/PathFinding.h"
#include "city/PathRequestManager.h"
#include "city/PeopleController.h"
#include "city/PlayerBehaviour.h"
#include "city/RandomTargetPicker.h"
#include "city/Unit.h"
#include "core/contracts/ILocalCharacter.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {

class TestCharacter : public MonoBehaviour, public ILocalCharacter {
public:
    bool SeatedInCar() const override { return false; }
};

// A 10 x 10 grid of 1 m cells centred on the origin: cell (x, y) has its centre at
// (x - 4.5, 0, y - 4.5).
Vector3 Cell(int x, int y) { return {static_cast<float>(x) - 4.5f, 0.0f, static_cast<float>(y) - 4.5f}; }

class FleeTest : public engine::testing::EngineTest {
protected:
    // The player stands in cell (1, 1), so pedestrians flee towards cell (8, 8); the pedestrian
    // starts in cell `from`.
    void Build(std::pair<int, int> from = {2, 2}, const char* scene = "Square") {
        LoadScene(scene, [&] {
            GameObject* a = GameObject::Create("A*");
            Grid* grid = a->AddComponent<Grid>();
            grid->unwalkableMask = 1 << 9;
            grid->gridWorldSize = {10, 10};
            grid->nodeRadius = 0.5f;
            a->AddComponent<PathFinding>();
            a->AddComponent<PathRequestManager>();

            player = GameObject::Create("Player")->AddComponent<TestCharacter>();
            player->transform()->set_position(Cell(1, 1));
            ILocalCharacter::SetLocal(player);
            shots = GameObject::Create("Shots")->AddComponent<PlayerBehaviour>();

            GameObject* marker = GameObject::Create("Marker");
            markers = GameObject::Create("Markers")->transform();
            GameObject* ped = GameObject::Create("Ped");
            ped->transform()->set_position(Cell(from.first, from.second));
            unit = ped->AddComponent<Unit>();
            unit->PlayerBehaviour = shots;
            unit->WaypointsObjPresentation = marker;
            unit->WaypointsParent = markers;
            unit->target = marker;
            unit->Targets = GameObject::Create("Targets")->transform();
            unit->MovingSpeed = 3.0f;
            unit->FiringEffectRange = 10.0f;
            ped->AddComponent<RandomTargetPicker>()->Grid = grid;
            escape = ped->AddComponent<Escape>();
        });
        unit->OnWaypointReached += [this] { ++started; };
    }
    void Shoot() { shots->Shoot(); }

    TestCharacter* player = nullptr;
    PlayerBehaviour* shots = nullptr;
    Unit* unit = nullptr;
    Escape* escape = nullptr;
    Transform* markers = nullptr;
    int started = 0;
};

TEST_F(FleeTest, AShotWithinRangeSendsThePedestrianRunningAcrossTheGridAwayFromThePlayer) {
    Build();
    StepSeconds(1.0f);
    Shoot();  // the player is not known yet
    EXPECT_EQ(started, 0);
    StepSeconds(2.5f);

    Shoot();
    EXPECT_EQ(started, 1);  // before any path exists
    EXPECT_TRUE(escape->Run);
    EXPECT_TRUE(unit->path.empty());
    EXPECT_EQ(unit->target->transform()->position(), Cell(8, 8));
    Step(2);
    ASSERT_EQ(unit->path, std::vector<Vector3>{Cell(7, 7)});  // straight: the cell before the target
    EXPECT_EQ(markers->childCount(), 1);
    EXPECT_TRUE(unit->IsFleeing());

    StepSeconds(2.5f);  // 7.1 m at 3 m/s
    EXPECT_EQ(unit->transform()->position(), Cell(7, 7));
    EXPECT_FALSE(unit->IsFleeing());
    Step();
    EXPECT_EQ(markers->childCount(), 0);  // the walk is over: its markers go
}

// A pedestrian shot dead while it flees stays where it fell: the flight ends and later shots
// do not move the body. Reset and placed again, it flees as before.
TEST_F(FleeTest, APedestrianKilledWhileFleeingStaysWhereItFell) {
    PlayerPrefs::OpenInMemory();
    PlayerDataManager::Data = std::make_shared<PlayerData>();
    Build();
    auto* health = unit->gameObject()->AddComponent<NpcHealth>();
    health->MaxArmor = 0;
    StepSeconds(3.5f);
    Shoot();
    Step(3);
    ASSERT_TRUE(unit->IsFleeing());
    character::Damage lethal;
    lethal.damageValue = 200;
    health->TakeDamage(lethal);
    ASSERT_TRUE(health->Dead);
    const Vector3 fell = unit->transform()->position();
    StepSeconds(1.0f);
    Shoot();
    StepSeconds(1.0f);
    EXPECT_EQ(unit->transform()->position(), fell);
    EXPECT_FALSE(unit->IsFleeing());
    EXPECT_EQ(started, 1);
    StepSeconds(2.5f);  // reset 4 s after the death, and back to the pool
    ASSERT_FALSE(unit->gameObject()->activeSelf());
    unit->gameObject()->SetActive(true);
    Shoot();
    EXPECT_EQ(started, 2);
    PlayerPrefs::Close();
}

// The path asked for by a shot arrives a frame or two later: a pedestrian that went back to
// the pool (or was switched off) by then does not walk it, now or when it is placed again.
TEST_F(FleeTest, APathArrivingAfterThePedestrianWentBackToThePoolIsNotWalked) {
    Build();
    StepSeconds(3.5f);
    const Vector3 at = unit->transform()->position();
    Shoot();
    unit->gameObject()->SetActive(false);
    Step(3);
    unit->gameObject()->SetActive(true);
    Step(3);
    EXPECT_FALSE(unit->IsFleeing());
    EXPECT_EQ(unit->transform()->position(), at);
}

TEST_F(FleeTest, OnlyShotsWithinTheFiringRangeCount) {
    struct Case {
        const char* name;
        float range;
        int started;
    };
    // The pedestrian stands sqrt(2) m from the player.
    for (const Case& c : {Case{"1 m beyond", 0.414f, 0}, Case{"1 m inside", 2.414f, 1}}) {
        SCOPED_TRACE(c.name);
        Build({2, 2}, c.name);
        unit->FiringEffectRange = c.range;
        StepSeconds(3.5f);
        Shoot();
        EXPECT_EQ(started, c.started);
    }
}

TEST_F(FleeTest, APedestrianAlreadyInTheTargetCellEndsItsFlightAtOnce) {
    Build({8, 8});
    unit->FiringEffectRange = 20.0f;
    StepSeconds(3.5f);
    Shoot();
    Step(3);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(unit->path.empty());
    EXPECT_FALSE(unit->IsFleeing());
    EXPECT_EQ(markers->childCount(), 0);
    StepSeconds(1.0f);
    EXPECT_EQ(unit->transform()->position(), Cell(8, 8));
}

TEST_F(FleeTest, ANewShotReplacesThePathAndItsMarkers) {
    Build();
    StepSeconds(3.5f);
    Shoot();
    Step(2);
    ASSERT_TRUE(unit->IsFleeing());
    player->transform()->set_position(Cell(1, 8));  // now flee towards (8, 1)
    StepSeconds(0.5f);
    Shoot();
    Step(2);
    ASSERT_FALSE(unit->path.empty());
    EXPECT_EQ(unit->path.back().x, Cell(7, 2).x);
    EXPECT_EQ(markers->childCount(), static_cast<int>(unit->path.size()));
    StepSeconds(5.0f);
    EXPECT_EQ(unit->transform()->position(), unit->path.back());
}

TEST_F(FleeTest, APedestrianListensToShotsOnlyWhileEnabled) {
    Build();
    StepSeconds(3.5f);
    EXPECT_EQ(shots->OnShooting.ListenerCount(), 1);
    unit->set_enabled(false);
    EXPECT_EQ(shots->OnShooting.ListenerCount(), 0);
    Shoot();
    EXPECT_EQ(started, 0);
    unit->set_enabled(true);
    Shoot();
    EXPECT_EQ(started, 1);
    Object::Destroy(unit->gameObject());
    Step();
    EXPECT_EQ(shots->OnShooting.ListenerCount(), 0);
    EXPECT_EQ(markers->childCount(), 0);
    Shoot();
}

TEST_F(FleeTest, AStandingFigureCyclesIdleClipsUntilItsUnitFleesThenRunsForGood) {
    Build();
    PeopleController* figure = unit->gameObject()->AddComponent<PeopleController>();
    figure->SetTarget(Cell(2, 9));  // straight ahead along +z
    EXPECT_NEAR(figure->transform()->forward().z, 1.0f, 1e-4f);
    for (int i = 0; i < 12; ++i) {  // a new idle clip every 3 to 5 s
        StepSeconds(0.5f);
        EXPECT_GE(figure->timer, -0.1f);
        EXPECT_LE(figure->timer, 5.0f);
    }
    Shoot();
    EXPECT_TRUE(figure->Run);
    StepSeconds(6.0f);
    EXPECT_LT(figure->timer, 0.0f);  // no idle clip is picked any more
}

}  // namespace
