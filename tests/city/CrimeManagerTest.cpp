/*
 * Follows an offence from CommittedACrime to its end: its points join the player's total, the
 * total picks a wanted level, cars are sent, and later frames run a cool-down that closes in an
 * escape and a reset. Tests build the scene, adjust tables or car distances, commit offences and
 * step frames. They then read the outcome from the player record, the spawner's lists, the stars,
 * the meter and the recorded level events. Preferences and player data are replaced for each test,
 * so progress does not carry over.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PoliceScene.h"
#include "city/NpcHealth.h"
#include "city/PoliceTables.h"
#include "core/contracts/GameLoaderState.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/core/Resources.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/sdk/AnalyticsRecorder.h"
#include "platform/storage/PlayerPrefs.h"

namespace police_test {
namespace {

using engine::LogType;

class CrimeManagerTest : public PoliceTest {
protected:
    // Player data is held in a static, so a fresh record is put there for each test. The escape
    // test relies on this when it expects exactly one flee_cops point.
    CrimeManagerTest() {
        engine::PlayerPrefs::OpenInMemory();
        PlayerDataManager::Data = std::make_shared<PlayerData>();
    }
    ~CrimeManagerTest() override { engine::PlayerPrefs::Close(); }

    // Lives as long as the fixture, so events from the whole test pile up in it. A test that needs
    // only the later ones must remember the count first.
    engine::AnalyticsRecorder analytics;
};

// Each offence here is worth 25 points: the first total, 25, gives level 1 and the second, 50,
// gives level 2. The sent list is never cleared, so it holds 1 car and then 1 + 2 = 3.
TEST_F(CrimeManagerTest, OffencesAddPointsRaiseTheLevelWithItsEventAndStarsAndSendCarsEachTime) {
    Build();
    manager->CommittedACrime("ShotOrKilledCivilian");
    EXPECT_EQ(player->CrimePoints, 25);
    EXPECT_EQ(player->WantedLevel, 1);
    EXPECT_TRUE(manager->isActive);
    EXPECT_FLOAT_EQ(manager->CurrentCoolTime, 20.0f);
    EXPECT_EQ(StarsShown(), 1);
    EXPECT_EQ(spawner->sent.size(), 1u);

    manager->CommittedACrime("ShotOrKilledCivilian");
    EXPECT_EQ(player->WantedLevel, 2);
    EXPECT_EQ(events, (std::vector<int>{1, 2}));
    EXPECT_EQ(StarsShown(), 2);
    EXPECT_FLOAT_EQ(manager->CurrentCoolTime, 30.0f);
    EXPECT_EQ(spawner->sent.size(), 3u);  // two cars at level 2

    // The same level again: full cool-down back, more cars, no event.
    StepSeconds(0.5f);
    // The total becomes 60, still level 2, so the event list keeps its two entries.
    manager->CommittedACrime("AttackedCivilians");
    EXPECT_EQ(player->WantedLevel, 2);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_FLOAT_EQ(manager->CurrentCoolTime, 30.0f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(meter->imgPoliceMeter->fillAmount(), 1.0f);  // the police meter filled up
}

// Ten points stay under the first threshold, so the total is kept but no chase starts: the manager
// stays inactive, with no cars and no event.
TEST_F(CrimeManagerTest, OffencesBelowLevelOneOnlyAddPoints) {
    Build();
    manager->CommittedACrime("AttackedCivilians");
    EXPECT_EQ(player->CrimePoints, 10);
    EXPECT_EQ(player->WantedLevel, 0);
    EXPECT_FALSE(manager->isActive);
    EXPECT_TRUE(spawner->sent.empty());
    EXPECT_TRUE(events.empty());
}

// One frame is too early for the manager to have the player record, while a further second is
// enough. The final total is 50 and not 100, which shows that the early offence is dropped and not
// saved up for later.
TEST_F(CrimeManagerTest, OffencesBeforeThePlayerRecordIsFoundAreIgnored) {
    LoadScene("Early", [this] {
        player = engine::GameObject::Create("Player")->AddComponent<PlayerCriminalHistory>();
        manager = engine::GameObject::Create("CrimeManager")->AddComponent<CrimeManager>();
    });
    Step();
    manager->CommittedACrime("ShotOrKilledPolice");
    EXPECT_EQ(player->CrimePoints, 0);
    StepSeconds(1.0f);
    manager->CommittedACrime("ShotOrKilledPolice");
    EXPECT_EQ(player->CrimePoints, 50);
}

TEST_F(CrimeManagerTest, CarsSentFollowTheRoomLeftInThePool) {
    struct Case {
        int active;
        // The expected count is the smaller of the two cars wanted and the room left out of four:
        // with 3 active, 4 - 3 = 1 is sent, and with 4 active none.
        int expectedSent;
    } cases[] = {{0, 2}, {2, 2}, {3, 1}, {4, 0}};
    Build();
    manager->CommittedACrime("ShotOrKilledPolice");  // level 2: two cars per offence
    for (const Case& c : cases) {
        spawner->active = c.active;
        // Cleared for each case so that the size counts the cars of this one offence.
        spawner->sent.clear();
        manager->CommittedACrime("FireShots");
        EXPECT_EQ(static_cast<int>(spawner->sent.size()), c.expectedSent) << c.active << " cars out";
    }
}

TEST_F(CrimeManagerTest, WitnessCrimesCountOnlyWithAColliderOfTheTrafficLayerNearby) {
    Build();
    // The last field marks the crime as needing a witness. With nobody placed yet, the offence
    // adds no points and starts no chase.
    manager->CrimeTypes = {{"Seen", 30, true}};
    manager->CommittedACrime("Seen");
    EXPECT_EQ(player->CrimePoints, 0);
    EXPECT_FALSE(manager->isActive);

    auto place = [](int layer, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("Walker");
        go->set_layer(layer);
        go->transform()->set_position(at);
        go->AddComponent<engine::BoxCollider>();
    };
    place(3, {5, 0, 0});    // near but not on the traffic layer
    place(0, {60, 0, 0});   // on it but beyond 50 m
    Step();
    manager->CommittedACrime("Seen");
    EXPECT_EQ(player->CrimePoints, 0);

    // The walkers stand at x = 0 to 18 and z = 10, the farthest about 20.6 m from the origin, so
    // all are within range. Several witnesses still count as one offence: 30 points, not 7 times
    // 30.
    for (int i = 0; i < 7; ++i) place(0, {static_cast<float>(i) * 3.0f, 0, 10});  // more than the buffer holds
    Step();
    manager->CommittedACrime("Seen");
    EXPECT_EQ(player->CrimePoints, 30);
    EXPECT_EQ(player->WantedLevel, 1);
}

TEST_F(CrimeManagerTest, UnfilledCrimeRecordsAreWarnedAboutOnceAndAddNothing) {
    Build();
    // Negative points mean a record that is not filled in. The -1 must not reach the total, which
    // would otherwise fall to -2 after two offences.
    manager->CrimeTypes = {{"FireShots", -1, false}, {"ShotOrKilledPolice", 50, false}};
    ExpectLog(LogType::Warning, "[CrimeManager]: The crime \"FireShots\" has no points filled in; it adds no points.");
    ExpectLog(LogType::Warning, "[CrimeManager]: The crime \"Unknown\" has no record; it adds no points.");
    manager->CommittedACrime("FireShots");
    manager->CommittedACrime("FireShots");
    manager->CommittedACrime("Unknown");
    // Each id is committed twice, because the warning is kept to one per id and a single call
    // could not show that.
    manager->CommittedACrime("Unknown");
    EXPECT_EQ(player->CrimePoints, 0);
    EXPECT_EQ(log.Count("[CrimeManager]: The crime \"FireShots\" has no points filled in; it adds no points."), 1);
    EXPECT_EQ(log.Count("[CrimeManager]: The crime \"Unknown\" has no record; it adds no points."), 1);
}

TEST_F(CrimeManagerTest, TheHighestReachedSlotGivesTheLevelWhateverTheOrder) {
    Build();
    // The thresholds are deliberately out of order. At 25 points slots 1 and 3 are reached (10 and
    // 20), so the level is 3 with its 7 seconds. At 60 slots 1, 2, 3 and 5 are reached, so the
    // level is 5, although slot 4 needs 1000.
    manager->WantedLevels = {{{10, 1, 5.0f}, {50, 1, 6.0f}, {20, 1, 7.0f}, {1000, 1, 8.0f}, {30, 1, 9.0f}}};
    EXPECT_EQ(manager->GetWantedLevel(5), (std::pair<int, float>{0, 0.0f}));
    EXPECT_EQ(manager->GetWantedLevel(25), (std::pair<int, float>{3, 7.0f}));
    EXPECT_EQ(manager->GetWantedLevel(60), (std::pair<int, float>{5, 9.0f}));
}

TEST_F(CrimeManagerTest, CoolDownRunsOnlyWhileTheNearestCarIsFarThenTheEscapeResetsEverything) {
    Build();
    manager->CommittedACrime("ShotOrKilledCivilian");  // level 1, 20 s
    // The nearest car decides, not the first in the list. At 34.9 m the timer holds at 20 s, and
    // at exactly 35 m it runs.
    spawner->carDistances = {80.0f, 34.9f};
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(manager->distanceToPlayer, 34.9f);
    EXPECT_FLOAT_EQ(manager->CurrentCoolTime, 20.0f);

    spawner->carDistances = {80.0f, 35.0f};
    StepSeconds(4.0f);
    EXPECT_NEAR(manager->CurrentCoolTime, 16.0f, 0.05f);
    // The meter shows the share of the level's cool-down that is left: 16 of 20 seconds is 0.8.
    // The tolerance allows for time passing in whole frames.
    EXPECT_NEAR(meter->imgPoliceMeter->fillAmount(), 0.8f, 0.01f);
    EXPECT_TRUE(stars->UIWarningEffect->enabled());
    const float alphaBefore = stars->FillImage->color().a;
    EXPECT_FLOAT_EQ(alphaBefore, 1.0f);  // no fading above 15 s
    StepSeconds(1.5f);
    EXPECT_NE(stars->FillImage->color().a, alphaBefore);  // fading below 15 s

    spawner->carDistances.clear();  // no car out: the cool-down holds
    const float held = manager->CurrentCoolTime;
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(manager->CurrentCoolTime, held);

    spawner->carDistances = {200.0f};
    // About 14.5 s are left, so 16 s are enough to finish the cool-down and trigger the escape.
    StepSeconds(16.0f);
    EXPECT_TRUE(log.Contains("police_escape :1"));
    EXPECT_FALSE(manager->isActive);
    EXPECT_EQ(player->CrimePoints, 0);
    EXPECT_EQ(player->WantedLevel, 0);
    EXPECT_EQ(StarsShown(), 0);
    EXPECT_FALSE(stars->UIWarningEffect->enabled());
    EXPECT_EQ(spawner->resets, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_FLOAT_EQ(meter->imgPoliceMeter->fillAmount(), 0.0f);
    ASSERT_EQ(analytics.Events().size(), 1u);
    // The event carries level 1 though the player's level is already 0 here, so the level has to
    // be taken before the reset clears it.
    EXPECT_EQ(analytics.Events()[0],
              (engine::AnalyticsEvent{"police_escape", {{"wanted_level", 1}}}));
    EXPECT_EQ(PlayerDataManager::GetAchievementProgress("flee_cops")->Points, 1);
}

TEST_F(CrimeManagerTest, ALevelWithoutCoolDownEndsAtTheNextUpdateWhereverThePoliceAre) {
    Build();
    // Set before the offence, since the cool-down is taken from the table when the level is
    // reached. A car 5 m away would hold a running timer, yet a zero one ends the chase anyway.
    manager->WantedLevels[0].CoolDownTimer = 0.0f;
    spawner->carDistances = {5.0f};
    manager->CommittedACrime("ShotOrKilledCivilian");
    Step();
    EXPECT_FALSE(manager->isActive);
    EXPECT_TRUE(log.Contains("police_escape :1"));
}

TEST_F(CrimeManagerTest, TheDeveloperKeyCommitsThePoliceCrime) {
    Build();
    engine::Input::PressKey(engine::KeyCode::N);
    Step();
    // Key state is static, so the key is let go again to keep it from staying pressed after this
    // test. One frame with it down commits the crime once, for 50 points.
    engine::Input::ReleaseKey(engine::KeyCode::N);
    EXPECT_EQ(player->CrimePoints, 50);
    const auto& entries = log.Entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const engine::LogEntry& e) {
        return e.message.starts_with("TestCrime(): CrimeID = ");
    }));
}

// The gameplay tables: five rising levels, the story's single police crime enough for level 1,
// every offence filled.
TEST_F(CrimeManagerTest, TheGameplayTablesFillEveryOffenceAndFiveRisingLevels) {
    const PoliceTables* tables = PoliceTables::Instance();
    ASSERT_NE(tables, nullptr);
    ASSERT_EQ(tables->WantedLevels.size(), 5u);
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_GT(tables->WantedLevels[i].CrimePoints, tables->WantedLevels[i - 1].CrimePoints);
    for (const char* id : {"ShotOrKilledPolice", "ShotOrKilledCivilian", "AttackedCivilians", "FireShots"}) {
        auto crime = std::find_if(tables->CrimeTypes.begin(), tables->CrimeTypes.end(),
                                  [&](const Crime& c) { return c.Id == id; });
        ASSERT_NE(crime, tables->CrimeTypes.end()) << id;
        // Zero is accepted; a negative value is what counts as not filled in.
        EXPECT_GE(crime->CrimePoints, 0) << id;
    }
    Build();
    // Puts the tables checked above into the manager, so the offence below is judged by them.
    manager->ApplyTables();
    manager->CommittedACrime("ShotOrKilledPolice");
    EXPECT_GE(player->WantedLevel, 1);
}

// Killing a police officer in free play is the crime of shooting the police, with its analytics
// event, once however often the body is hit; in a game started with the story it is neither, and
// killing a gang member is not this crime.
TEST_F(CrimeManagerTest, KillingAPoliceOfficerOutsideTheStoryIsACrimeOnce) {
    struct Case {
        NpcType kind;
        bool story;
        int points;
    };
    Build();
    // The case that pays comes last, so the final level and the single event also show that the
    // first two added nothing.
    for (const Case c : {Case{NpcType::Police, true, 0}, Case{NpcType::GangMember, false, 0},
                         Case{NpcType::Police, false, 50}}) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 10 + static_cast<int>(c.story));
        const int before = player->CrimePoints;
        // The scene, the total and the recorder are shared by the three cases, so each one is
        // measured from where the last ended.
        const std::size_t eventsBefore = analytics.Events().size();
        ZQ::GameLoaderState::StartWithCinematics = c.story;
        auto* victim = engine::GameObject::Create("Victim")->AddComponent<NpcHealth>();
        victim->npcType = c.kind;
        // Without armor the shots go straight to health: the first 60 leaves the victim alive and
        // the second, 120 in all, kills.
        victim->MaxArmor = 0;
        Step();
        engine::character::Damage shot;
        shot.damageValue = 60;
        victim->TakeDamage(shot);
        EXPECT_FALSE(victim->Dead);
        victim->TakeDamage(shot);
        victim->TakeDamage(shot);  // the corpse
        // The flag is static, so it is put back before the checks and cannot leak into the next
        // case or test.
        ZQ::GameLoaderState::StartWithCinematics = false;
        EXPECT_TRUE(victim->Dead);
        EXPECT_EQ(player->CrimePoints - before, c.points);
        const auto killed = std::count_if(analytics.Events().begin() + static_cast<std::ptrdiff_t>(eventsBefore),
                                          analytics.Events().end(),
                                          [](const engine::AnalyticsEvent& e) { return e.name == "killed_police_officer"; });
        EXPECT_EQ(killed, c.points > 0 ? 1 : 0);
    }
    EXPECT_EQ(player->WantedLevel, 2);  // 50 points
    // The level jumps from 0 straight to 2, and that raises one event with the new level, with
    // none for level 1.
    EXPECT_EQ(events, (std::vector<int>{2}));
}

}  // namespace
}  // namespace police_test
