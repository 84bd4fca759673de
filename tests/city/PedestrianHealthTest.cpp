/*
 * Checks what happens to a pedestrian that is shot or run down: armour, fleeing, death, drops,
 * crime reports and the later reset. Character assembles a pedestrian in the police scene and
 * Shoot hurts it through NPCPedBase, while the car tests call the collision and trigger handlers
 * directly. Results are read from the health component, the recorded analytics events, the pickups
 * in the scene and the player's crime points. Each test calls Build before it makes characters,
 * and the timed effects appear only once StepSeconds has moved the clock on.
 */
#include <gtest/gtest.h>

#include "PoliceScene.h"
#include "city/CityPickups.h"
#include "city/MovePath.h"
#include "city/NPCPedBase.h"
#include "city/NpcHealth.h"
#include "city/Passersby.h"
#include "city/WalkPath.h"
#include "platform/physics/Collision.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Resources.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sdk/AnalyticsRecorder.h"
#include "platform/storage/PlayerPrefs.h"

namespace police_test {
namespace {

using namespace engine;

// The police scene of the crime tests with pickups to drop and one character of the given kind.
class PedestrianHealthTest : public PoliceTest {
protected:
    PedestrianHealthTest() {
        // The preferences live in memory for the length of a test, and the destructor closes them
        // again. Profile and pickup templates are set here, before a test calls Build.
        PlayerPrefs::OpenInMemory();
        PlayerDataManager::Data = std::make_shared<PlayerData>();
        PlayerDataManager::Data->Progress.FinishedFirstCinematics = true;
        for (const char* path : {CityPickups::MoneyPath, CityPickups::PistolPath})
            Resources::RegisterTemplate(path, [path] { return GameObject::Create(path); });
    }
    ~PedestrianHealthTest() override { PlayerPrefs::Close(); }

    NpcHealth* Character(NpcType type, int maxArmor = 0) {
        GameObject* go = GameObject::Create("Pedestrian");
        go->transform()->set_position({0, 1, 0});
        go->AddComponent<CapsuleCollider>();
        go->AddComponent<Rigidbody>()->set_isKinematic(true);
        go->AddComponent<MovePath>();
        go->AddComponent<Passersby>();
        // The health component is added before NPCPedBase, and its numbers are set once all
        // components exist. Health starts from MaxHealth, which the expectations below take to be
        // 100.
        auto* health = go->AddComponent<NpcHealth>();
        go->AddComponent<NPCPedBase>();
        health->npcType = type;
        health->MaxArmor = maxArmor;
        health->armor = maxArmor;
        health->health = health->MaxHealth;
        return health;
    }
    static void Shoot(NpcHealth* who, int damage) {
        character::Damage shot;
        shot.damageValue = damage;
        // The hit enters through NPCPedBase, so the tests also cover its passing the damage on to
        // the health component.
        who->GetComponent<NPCPedBase>()->TakeDamage(shot);
    }
    int Events(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics.Events()) n += e.name == name ? 1 : 0;
        return n;
    }
    static int Pickups(const char* path) {
        int n = 0;
        // A pickup counts under its plain path or with the clone suffix. The whole scene is
        // searched, so the result is a running total and not the drops of one death.
        for (Transform* t : Object::FindObjectsOfType<Transform>())
            n += t->gameObject()->name() == std::string(path) + "(Clone)" || t->gameObject()->name() == path ? 1 : 0;
        return n;
    }

    // Belongs to the fixture, which gtest creates anew for each test, so event counts do not carry
    // over.
    AnalyticsRecorder analytics;
};

TEST_F(PedestrianHealthTest, ArmourBlocksUpToItsValueAndWearsByOneAHit) {
    Build();
    struct Case {
        int armor;
        int damage;
        int health;
        int armorAfter;
    } cases[] = {{100, 30, 100, 99}, {5, 30, 75, 4}, {0, 30, 70, 0}};
    for (const Case& c : cases) {
        NpcHealth* ped = Character(NpcType::Civilian, c.armor);
        Shoot(ped, c.damage);
        EXPECT_EQ(ped->health, c.health) << c.armor;
        EXPECT_EQ(ped->armor, c.armorAfter) << c.armor;
    }
}

TEST_F(PedestrianHealthTest, AHitCivilianRunsUntilTheFirstTimerThenWalks) {
    Build();
    NpcHealth* ped = Character(NpcType::Civilian);
    Passersby* walker = ped->GetComponent<Passersby>();
    Shoot(ped, 10);
    EXPECT_EQ(walker->animationState, AnimationState::Run);
    EXPECT_TRUE(walker->redSemaphore && walker->insideSemaphore);
    StepSeconds(2.0f);
    Shoot(ped, 10);
    // The clock now stands at 8.5 s, past the latest end of the first timer. A timer restarted by
    // the second hit would end between 7 and 10 s, so the walk expected here shows that the first
    // one decides.
    StepSeconds(6.5f);  // the first timer ran out (5 to 8 s after the first hit)
    EXPECT_EQ(walker->animationState, AnimationState::Walk);
    EXPECT_FALSE(walker->redSemaphore || walker->insideSemaphore);
}

TEST_F(PedestrianHealthTest, AShotCivilianReportsOnceDropsMoneyInHalfTheCasesAndIsResetFourSecondsLater) {
    Build();
    // The fixed seed makes the drops repeat from run to run.
    Random::InitState(3);
    int money = 0;
    const int kPeds = 12;
    for (int i = 0; i < kPeds; ++i) {
        NpcHealth* ped = Character(NpcType::Civilian);
        Shoot(ped, 150);
        EXPECT_TRUE(ped->Dead);
        Shoot(ped, 150);  // a corpse takes no more hits
        EXPECT_FALSE(ped->GetComponent<Passersby>()->enabled());
        // Just past the four-second delay. The reset hides the object but also restores health,
        // the Dead flag and the walker, which leaves it ready for reuse.
        StepSeconds(4.1f);
        EXPECT_FALSE(ped->gameObject()->activeSelf());
        EXPECT_FALSE(ped->Dead);
        EXPECT_EQ(ped->health, 100);
        EXPECT_TRUE(ped->GetComponent<Passersby>()->enabled());
        // Assigned and not added, because Pickups already counts the money of earlier deaths.
        money = Pickups(CityPickups::MoneyPath);
    }
    EXPECT_EQ(Events("killed_civilian"), kPeds);
    // The bounds accept 3 to 9 drops out of 12, loose enough for a one-in-two chance.
    EXPECT_GT(money, 2);
    EXPECT_LT(money, kPeds - 2);
    EXPECT_GE(player->CrimePoints, 25);
}

TEST_F(PedestrianHealthTest, RunDownByACarItIsDeadLikeAShotOneAndReportsOnce) {
    Build();
    NpcHealth* ped = Character(NpcType::Civilian);
    struct Case {
        float speed;
        bool dies;
    } cases[] = {{0.5f, false}, {0.6f, true}, {3.0f, true}};
    for (const Case& c : cases) {
        GameObject* car = GameObject::Create("Car");
        car->set_tag("Car");
        car->transform()->set_position({0, 1, 2.6f});
        car->AddComponent<BoxCollider>()->set_size({1.8f, 1.2f, 4.0f});
        auto* body = car->AddComponent<Rigidbody>();
        body->set_useGravity(false);
        body->set_isKinematic(true);
        Collision hit;
        hit.collider = car->GetComponent<BoxCollider>();
        hit.rigidbody = body;
        body->set_isKinematic(false);
        // The car stands at z = 2.6 and the pedestrian at z = 0, so a negative z velocity drives
        // towards it. The collision is built by hand and needs no physics step.
        body->set_velocity({0, 0, -c.speed});
        ped->OnCollisionEnter(hit);
        ped->OnCollisionEnter(hit);  // the second contact of the same crash
        EXPECT_EQ(ped->Dead, c.dies) << c.speed;
        GameObject::Destroy(car);
    }
    EXPECT_TRUE(log.Contains("Dead"));
    EXPECT_EQ(Events("killed_civilian"), 1);
    StepSeconds(4.1f);
    EXPECT_FALSE(ped->gameObject()->activeSelf());
    EXPECT_FALSE(ped->Dead);
}

// A walking pedestrian's body is a trigger: it is run down on entering a moving car's body, but
// not on entering a trigger zone the car carries (the police car's wide detector).
TEST_F(PedestrianHealthTest, ATriggerBodyIsRunDownByACarsBodyNotByItsZones) {
    Build();
    // Each pass uses a new pedestrian, so the harmless detector contact cannot affect the deadly
    // one. The collider sits on a child while tag and rigidbody are on the parent, so the handler
    // has to look beyond the collider's own object.
    for (const bool zone : {true, false}) {
        NpcHealth* ped = Character(NpcType::Civilian);
        ped->GetComponent<CapsuleCollider>()->set_isTrigger(true);
        GameObject* car = GameObject::Create("Car");
        car->set_tag("Car");
        auto* body = car->AddComponent<Rigidbody>();
        body->set_useGravity(false);
        body->set_velocity({0, 0, -3.0f});
        GameObject* part = GameObject::Create(zone ? "Detector" : "Body");
        part->transform()->SetParent(car->transform(), false);
        auto* box = part->AddComponent<BoxCollider>();
        box->set_isTrigger(zone);
        ped->OnTriggerEnter(box);
        EXPECT_EQ(ped->Dead, !zone) << part->name();
        GameObject::Destroy(car);
        GameObject::Destroy(ped->gameObject());
        Step();
    }
    EXPECT_EQ(Events("killed_civilian"), 1);
}

TEST_F(PedestrianHealthTest, ADeathWhileTheCrimeManagerIsHiddenReportsNothing) {
    Build();
    // With the manager hidden no crime points are added, yet the analytics event and the timed
    // reset still happen: neither may depend on the manager.
    manager->gameObject()->SetActive(false);
    NpcHealth* ped = Character(NpcType::Civilian);
    Shoot(ped, 150);
    EXPECT_EQ(player->CrimePoints, 0);
    EXPECT_EQ(Events("killed_civilian"), 1);
    StepSeconds(4.1f);
    EXPECT_FALSE(ped->gameObject()->activeSelf());
}

TEST_F(PedestrianHealthTest, APoliceOfficerDropsAPistolAndAGangMemberStaysDeadWithoutACrime) {
    Build();
    NpcHealth* officer = Character(NpcType::Police);
    Shoot(officer, 150);
    EXPECT_EQ(Pickups(CityPickups::PistolPath), 1);
    EXPECT_EQ(Events("killed_police_officer"), 1);
    // Taken after the officer's death, so the later comparison isolates the gang member's.
    const int points = player->CrimePoints;
    NpcHealth* gang = Character(NpcType::GangMember);
    Shoot(gang, 150);
    // Longer than the four seconds after which a civilian is hidden and revived; the gang member
    // must still lie there.
    StepSeconds(5.0f);
    EXPECT_EQ(player->CrimePoints, points);
    EXPECT_TRUE(gang->gameObject()->activeSelf());
    EXPECT_TRUE(gang->Dead);
}

}  // namespace
}  // namespace police_test
