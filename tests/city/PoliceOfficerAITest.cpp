#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ChaseFixture.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/core/Time.h"

namespace {

using namespace police_test;

class PoliceOfficerAITest : public ChaseTest {
protected:
    // The player at the origin and an officer distance metres down the z axis facing it.
    PoliceOfficerAI* Facing(float distance) {
        World();
        PoliceOfficerAI* officer = Officer({0, 0, distance});
        officer->transform()->set_rotation(Quaternion::LookRotation(Vector3::back()));
        officer->SetTarget(player->transform());
        return officer;
    }
};

// Between the attack and chase distances the officer chases; within the attack distance and in
// sight it stands and shoots; beyond the chase distance it does neither and plans nothing.
TEST_F(PoliceOfficerAITest, ChasesBetweenTheDistancesShootsWithinAttackAndIgnoresBeyond) {
    struct Case {
        float distance;
        bool chases;
        bool shoots;
    };
    for (const Case c : {Case{27, true, false}, Case{25, false, true}, Case{31, false, false}}) {
        PoliceOfficerAI* officer = Facing(c.distance);
        officer->NavigationAgent->ResetPath();
        officer->NavigationAgent->set_speed(0.0f);  // it stays at its distance
        Step(80);
        EXPECT_EQ(officer->NavigationAgent->isActiveAndEnabled(), c.chases || !c.shoots) << c.distance;
        EXPECT_EQ(officer->NavigationAgent->hasPath(), c.chases) << c.distance;
        EXPECT_EQ(officer->bullets < officer->MaxBullets, c.shoots) << c.distance;
        EXPECT_EQ(officer->targetInSight, c.distance < officer->SightDistance) << c.distance;
    }
}

// Twelve shots empty the magazine, the next attack only reloads (1 s, then 0.8 s without a reload
// animation) and shooting goes on with twelve; shots come no faster than the shortest pause and
// about half of them hit the player for 10 each.
TEST_F(PoliceOfficerAITest, TwelveShotsAReloadAndHitsOfTen) {
    PoliceOfficerAI* officer = Facing(10);
    std::vector<float> shots;
    int last = officer->bullets;
    float reloadStarted = -1.0f, reloadEnded = -1.0f;
    while (Time::time < 30.0f) {
        Step();
        if (officer->isReloading && reloadStarted < 0) reloadStarted = Time::time;
        if (reloadStarted >= 0 && !officer->isReloading && reloadEnded < 0) reloadEnded = Time::time;
        if (officer->bullets < last) shots.push_back(Time::time);
        last = officer->bullets;
    }
    ASSERT_GT(shots.size(), 14u);
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_GE(shots[i] - shots[i - 1], 0.79f) << i;
    EXPECT_NEAR(reloadEnded - reloadStarted, 1.8f, 0.05f);
    const int hits = (100 - static_cast<int>(body->currentHealth)) / 10;
    EXPECT_EQ(static_cast<int>(body->currentHealth) % 10, 0);
    EXPECT_GT(hits, 0);
    EXPECT_LT(hits, static_cast<int>(shots.size()));
}

// Cover between them clears the sight and stops the shooting; a target beyond the sight distance
// keeps the last result.
TEST_F(PoliceOfficerAITest, CoverClearsTheSightAndFarTargetsKeepIt) {
    PoliceOfficerAI* officer = Facing(10);
    Step(10);
    ASSERT_TRUE(officer->targetInSight);
    Box("Wall", {0, 1, 5}, {4, 3, 0.5f});
    Step(5);
    EXPECT_FALSE(officer->targetInSight);
    const int bullets = officer->bullets;
    Step(150);
    EXPECT_EQ(officer->bullets, bullets);
    officer->targetInSight = true;
    player->transform()->set_position({0, 0, -40});
    Step(5);
    EXPECT_TRUE(officer->targetInSight);
}

// A police car standing beside the line of fire hides nothing: its brake-zone detector, a
// sphere reaching across that line, stands in the way of neither the sight nor the shots.
TEST_F(PoliceOfficerAITest, APoliceCarsZoneDetectorIsNoCover) {
    PoliceOfficerAI* officer = Facing(14);
    officer->NavigationAgent->ResetPath();
    officer->NavigationAgent->set_speed(0.0f);  // it stays outside the detector
    PoliceChaser* car = PoliceCar({2.5f, 0.5f, 6});
    car->detectorRadius = 4.0f;
    car->CanDrive = false;  // it stands where it is
    Frames(400);
    EXPECT_TRUE(officer->targetInSight);
    EXPECT_LT(officer->bullets, officer->MaxBullets);
    EXPECT_LT(body->currentHealth, 100.0f);
}

// A target straight above the officer gives it no direction to turn to: it keeps its rotation,
// finite, and counts as facing.
TEST_F(PoliceOfficerAITest, ATargetStraightAboveLeavesTheRotationAsItIs) {
    World({0, 6, 0});
    player->GetComponent<Rigidbody>()->set_isKinematic(true);
    PoliceOfficerAI* officer = Officer({0, 0, 0});
    const Quaternion start = Quaternion::Euler(0, 30, 0);
    officer->transform()->set_rotation(start);
    officer->SetTarget(player->transform());
    officer->targetInSight = true;
    officer->LookAtTarget();
    const Quaternion r = officer->transform()->rotation();
    EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z) && std::isfinite(r.w));
    EXPECT_LT(Quaternion::Angle(r, start), 0.01f);
    EXPECT_TRUE(officer->facingTarget);
}

// While the player sits in a car the officer walks back to its own car: within 3 m it is taken in
// at once, at 3 m it walks first; an officer without a car stays where it is.
TEST_F(PoliceOfficerAITest, BackToItsCarWhenThePlayerDrives) {
    World({0, 0, -30});
    PoliceChaser* car = PoliceCar({0, 0.5f, 0});
    car->CanDrive = false;  // it stands where it is
    Frames(50);
    const Vector3 at = car->transform()->position();
    PoliceOfficerAI* near = Officer(at + Vector3{2.9f, 0, 0});
    PoliceOfficerAI* far = Officer(at + Vector3{0, 0, 3.05f});
    PoliceOfficerAI* lone = Officer({10, 0, 0});
    near->MyPoliceCar = car;
    far->MyPoliceCar = car;
    for (PoliceOfficerAI* o : {near, far, lone}) o->SetTarget(player->transform());
    player->seated = true;
    Frames(1);
    EXPECT_FALSE(near->gameObject()->activeSelf());
    EXPECT_TRUE(car->CanDrive);
    EXPECT_TRUE(far->gameObject()->activeSelf());
    EXPECT_EQ(far->Target.get(), car->transform());
    EXPECT_EQ(lone->Target.get(), player->transform());
    Frames(100);
    EXPECT_FALSE(far->gameObject()->activeSelf());
}

// A gang member starting while the player walks targets the player by itself; while the player
// sits in a car it targets nothing until the story gives it a target.
TEST_F(PoliceOfficerAITest, AGangMemberTargetsThePlayerOnFootOnly) {
    World();
    PoliceOfficerAI* walking = Officer({0, 0, 20}, NpcType::GangMember);
    Step();
    EXPECT_EQ(walking->Target.get(), player->transform());
    player->seated = true;
    PoliceOfficerAI* driving = Officer({0, 0, 20}, NpcType::GangMember);
    Step();
    EXPECT_FALSE(driving->Target);
}

// Damage goes to the officer's health; the hit that kills it is the crime of killing police.
// The hits count towards the damage achievement, which stores the profile: the gameplay always
// runs on a loaded one.
TEST_F(PoliceOfficerAITest, DamageGoesToItsHealth) {
    PlayerDataManager::Data = std::make_shared<PlayerData>();
    World();
    PoliceOfficerAI* officer = Officer({0, 0, 20});
    officer->npcHealth->armor = 0;
    character::Damage hit;
    hit.damageValue = 60;
    officer->TakeDamage(hit);
    EXPECT_EQ(officer->npcHealth->health, 40);
    officer->TakeDamage(hit);
    EXPECT_TRUE(officer->npcHealth->Dead);
    officer->TakeDamage(hit);
    EXPECT_EQ(officer->npcHealth->health, -20);
    EXPECT_EQ(PlayerDataManager::GetAchievementProgress("deal_damage")->Points, 120) << "a dead officer counts no hit";
}

}  // namespace
