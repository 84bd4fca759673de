/*
 * Exercises footstep sounds, indoor zones and breakable crates. The footstep and zone tests call
 * the trigger handlers directly with a collider, while the crate test lets physics produce the
 * hit. A step goes from the foot's trigger to the floor's SurfaceId, then to that surface in the
 * shared vAudioSurface table, and ends as a clip on the character's SfxSource. The table is
 * reached through a static instance, so the fixture installs it before the first frame and removes
 * it afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../hud/HudFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/testing/EngineTest.h"
#include "player/character/CharacterController.h"
#include "player/extras/IndoorZone.h"
#include "player/extras/vAudioSurface.h"
#include "player/extras/vBreakableObject.h"
#include "player/extras/vFootStep.h"
#include "player/extras/vFootStepHandler.h"

using engine::GameObject;
using ZQ::CharacterController::CharacterController;

namespace {

// A loaded clip is named after the last part of its path, so "Steps/Asphalt-2" is compared as
// "Asphalt-2".
engine::AudioClip* Clip(const std::string& path) { return engine::Resources::Load<engine::AudioClip>(path); }

SurfaceStepSound Surface(const std::vector<std::string>& clips) {
    SurfaceStepSound surface;
    for (const auto& path : clips) surface.StepSounds.emplace_back(Clip(path));
    return surface;
}

// From a fresh table a surface plays its clips in turn from the second; one clip plays every time.
TEST(SurfaceStepSoundTest, ConsecutiveStepsPlayTheClipsInTurn) {
    struct Case {
        std::vector<std::string> clips;
        std::vector<std::string> played;
    };
    // The index moves on before it is used and wraps at the end. With three clips it runs 1, 2, 0,
    // 1, hence Asphalt-2 first and Asphalt-1 third; with one clip it wraps to 0 each time.
    const Case cases[] = {
        {{"Steps/Asphalt-1", "Steps/Asphalt-2", "Steps/Asphalt-3"},
         {"Asphalt-2", "Asphalt-3", "Asphalt-1", "Asphalt-2"}},
        {{"Steps/Tiles-1"}, {"Tiles-1", "Tiles-1", "Tiles-1"}},
    };
    for (const Case& c : cases) {
        // Each case gets its own surface because GetStepSound advances the index stored in it.
        SurfaceStepSound surface = Surface(c.clips);
        std::vector<std::string> played;
        for (size_t i = 0; i < c.played.size(); ++i) played.push_back(surface.GetStepSound()->name());
        EXPECT_EQ(played, c.played);
    }
}

class FootstepTest : public engine::testing::EngineTest {
protected:
    vAudioSurface table;
    CharacterController* character = nullptr;
    vFootStep* steps = nullptr;
    std::vector<engine::character::FootStepTrigger*> feet;

    void SetUp() override {
        // The position in this list is the surface id: 0 has three clips, 1 has none, and 2 is the
        // first id outside the table.
        table.Surfaces.push_back(Surface({"Steps/Pavement-1", "Steps/Pavement-2", "Steps/Pavement-3"}));
        table.Surfaces.push_back(SurfaceStepSound{});  // no clips
        vAudioSurface::set_Instance(&table);
        GameObject* go = GameObject::Create("Player");
        go->AddComponent<engine::Rigidbody>();
        character = go->AddComponent<CharacterController>();
        character->SfxSource = go->AddComponent<engine::AudioSource>();
        steps = go->AddComponent<vFootStep>();
        for (const char* name : {"LeftFoot", "RightFoot"}) {
            GameObject* foot = GameObject::Create(name);
            foot->transform()->SetParent(go->transform(), false);
            foot->AddComponent<engine::SphereCollider>()->set_radius(0.1f);
            feet.push_back(foot->AddComponent<engine::character::FootStepTrigger>());
        }
        // The triggers are wired before the first step, since that is when vFootStep decides
        // whether its feet stay.
        steps->leftFootTrigger = feet[0];
        steps->rightFootTrigger = feet[1];
        Step();
    }
    // The table is a member of the fixture, so the static pointer is cleared before the fixture is
    // destroyed.
    void TearDown() override { vAudioSurface::set_Instance(nullptr); }

    // The floor lies 5 m below the feet, so the contacts are the ones a test reports by hand.
    // Without a handler the floor has no surface and the id passed in is ignored.
    static engine::Collider* Floor(int surface, bool handler = true) {
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->set_position({0, -5, 0});
        auto* box = floor->AddComponent<engine::BoxCollider>();
        if (handler) floor->AddComponent<vFootStepHandler>()->SurfaceId = surface;
        return box;
    }
    // An empty result stands for silence, whether no clip was ever set or the last one is no
    // longer playing.
    std::string Played() const {
        const engine::AudioClip* clip = character->SfxSource->clip();
        return clip && character->SfxSource->isPlaying() ? clip->name() : "";
    }
};

TEST_F(FootstepTest, AStepPlaysTheSurfacesNextClipOnTheLocalCharactersSource) {
    engine::Collider* floor = Floor(0);
    feet[0]->OnTriggerEnter(floor);
    EXPECT_EQ(Played(), "Pavement-2");
    EXPECT_FLOAT_EQ(character->SfxSource->volume(), vFootStep::kStepVolume);
    // The turn belongs to the surface and not to the foot, so the other foot gets the next clip.
    feet[1]->OnTriggerEnter(floor);
    EXPECT_EQ(Played(), "Pavement-3");
    EXPECT_EQ(table.Surfaces[0].currentIndex, 2);  // kept in the table itself
}

// A floor without a surface is silent; a surface outside the table, one without clips and a
// missing table are logged, and no sound plays.
TEST_F(FootstepTest, UnplayableStepsAreLoggedAndSilent) {
    feet[0]->OnTriggerEnter(Floor(0, false));
    EXPECT_EQ(Played(), "");
    struct Case {
        int surface;
        const char* logged;
    };
    // The ids cover one past the end, one below zero, and one that is in range but has nothing to
    // play.
    const Case cases[] = {
        {2, "vAudioSurface: surface 2 is outside the 2 surfaces."},
        {-1, "vAudioSurface: surface -1 is outside the 2 surfaces."},
        {1, "vAudioSurface: a surface has no step sounds."},
    };
    for (const Case& c : cases) {
        ExpectLog(engine::LogType::Error, c.logged);
        feet[0]->OnTriggerEnter(Floor(c.surface));
        EXPECT_EQ(Played(), "") << c.surface;
    }
    vAudioSurface::set_Instance(nullptr);
    // Clearing the instance is not enough if a table can still be loaded from the assets, so the
    // path is pointed at a folder without one. Surface 0 would play otherwise, which ties the
    // silence to the missing table.
    engine::Resources::SetAssetsPath(::testing::TempDir() + "/no-assets");
    ExpectLog(engine::LogType::Error, "[ZQ] FETAL: vAudioSurface object NOT Found !!!");
    feet[1]->OnTriggerEnter(Floor(0));
    EXPECT_EQ(Played(), "");
}

// Only the local player hears its feet: a character that is not it loses its triggers and steps.
TEST_F(FootstepTest, FeetOfAnotherCharacterAreRemoved) {
    GameObject* other = GameObject::Create("Other");
    auto* otherSteps = other->AddComponent<vFootStep>();
    GameObject* foot = GameObject::Create("Foot");
    foot->transform()->SetParent(other->transform(), false);
    otherSteps->leftFootTrigger = foot->AddComponent<engine::character::FootStepTrigger>();
    // These references show what was destroyed: the whole foot object goes, not just its trigger,
    // and so does the step component.
    engine::Ref<GameObject> kept(foot);
    engine::Ref<vFootStep> stepsKept(otherSteps);
    Step();
    EXPECT_FALSE(kept);
    EXPECT_FALSE(stepsKept);
    EXPECT_TRUE(steps);  // the local player's stay
}

class IndoorZoneTest : public hudtest::HudTest {
protected:
    IndoorZone* zone = nullptr;
    void SetUp() override {
        HudTest::SetUp();
        ui->ExitCarBttnHolder = Child("ExitCarBttnHolder");
        zone = Child("Arcade")->AddComponent<IndoorZone>();
    }
    static engine::Collider* Visitor(const char* name, const char* tag) {
        GameObject* go = Child(name);
        go->set_tag(tag);
        return go->AddComponent<engine::BoxCollider>();
    }
};

TEST_F(IndoorZoneTest, ThePlayerInsideGetsTheInDoorCameraAndACarInsideHidesTheExit) {
    engine::Collider* player = Visitor("Player", "Player");
    zone->OnTriggerEnter(Visitor("HeadTrackSensor", "Player"));
    zone->OnTriggerEnter(player);
    zone->OnTriggerExit(player);
    // The sensor carries the "Player" tag too, yet its entry leaves no camera change; the two
    // records come from the player's own entry and exit.
    EXPECT_EQ(character->cameraStates, (std::vector<std::string>{"on In-Door", "off "}));

    // A car on foot changes nothing; driven in, the exit button hides until it drives out.
    engine::Collider* car = Visitor("Car", "Car");
    zone->OnTriggerEnter(car);
    EXPECT_TRUE(ui->ExitCarBttnHolder->activeSelf());
    ui->set_IsInCar(true);
    zone->OnTriggerEnter(car);
    EXPECT_FALSE(ui->ExitCarBttnHolder->activeSelf());
    zone->OnTriggerExit(car);
    EXPECT_TRUE(ui->ExitCarBttnHolder->activeSelf());
}

class BreakableTest : public engine::testing::EngineTest {
protected:
    ~BreakableTest() override { engine::Physics::ResetForTests(); }
    // A crate on its own body sliding at speed along and into a wall (its speed along the wall
    // outlasts the hit), with its broken version inside.
    vBreakableObject* Crate(float speed) {
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->set_position({0, 0, 3});
        // The near face is at z = 2.75, so a crate closing at 2 m/s from the origin arrives within
        // 1.375 s, inside the 1.5 s the test runs. At 9 m/s it slides at most 13.5 m along x,
        // still short of the wall's end at 20.
        wall->AddComponent<engine::BoxCollider>()->set_size({40, 4, 0.5f});
        GameObject* crate = GameObject::Create("Crate");
        auto* body = crate->AddComponent<engine::Rigidbody>();
        // There is no floor, and falling would both add speed and drop the crate below the wall
        // before it arrives.
        body->set_useGravity(false);
        crate->AddComponent<engine::BoxCollider>();
        auto* breakable = crate->AddComponent<vBreakableObject>();
        GameObject* broken = GameObject::Create("Broken");
        broken->transform()->SetParent(crate->transform(), false);
        broken->SetActive(false);
        breakable->brokenObject = broken->transform();
        Step();
        body->set_velocity({speed, 0, 2});
        return breakable;
    }
};

// Only a hit while the crate moves faster than 5 m/s breaks it; the broken version is then left free.
TEST_F(BreakableTest, AFastHitBreaksTheCrateAndASlowOneDoesNot) {
    // With the 2 m/s towards the wall, the total speeds are about 3.6 and 9.2 m/s, and the part
    // along the wall is 3 or 9. Both measures fall on the same side of the limit of 5, before and
    // after the impact.
    for (float speed : {3.0f, 9.0f}) {
        SCOPED_TRACE(speed);
        engine::Ref<vBreakableObject> crate(Crate(speed));
        int broken = 0;
        crate->OnBroken.AddListener([&broken] { ++broken; });
        engine::Ref<engine::Transform> pieces(crate->brokenObject.get());
        StepSeconds(1.5f);
        EXPECT_EQ(broken, speed > vBreakableObject::kBreakSpeed ? 1 : 0);
        EXPECT_EQ(static_cast<bool>(crate), speed <= vBreakableObject::kBreakSpeed);
        // The pieces start as a child of the crate and would be destroyed with it, so they must
        // have been detached first.
        ASSERT_TRUE(pieces);
        EXPECT_EQ(pieces->gameObject()->activeSelf(), speed > vBreakableObject::kBreakSpeed);
        // The scene is emptied so that the next pass does not meet the old wall or pieces, and the
        // step lets the destruction take effect.
        for (GameObject* go : engine::Object::FindObjectsOfType<GameObject>()) engine::Object::Destroy(go);
        Step();
    }
}

}  // namespace
