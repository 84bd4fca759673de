// What the district's characters and cars sound, as the gameplay scene builds them for free play
// after the story: the traffic's engine loops, a pedestrian's death, an officer's shots.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameplaySceneFixture.h"
#include "city/NPCPedBase.h"
#include "city/NpcHealth.h"
#include "city/PlayerPedsSpawner.h"
#include "city/PoliceOfficerAI.h"
#include "city/traffic/TrafficCar.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"

#include "platform/physics/Rigidbody.h"
#include "scenes/PoliceTemplates.h"

using namespace engine;

namespace {

class DistrictSoundsTest : public GameplaySceneFixture {
protected:
    void SetUp() override {
        GameplaySceneFixture::SetUp();
        PlayerDataManager::Data->Progress.FinishedFirstCinematics = true;
        SceneManager::LoadScene("Gameplay");
        Step();
    }
    // The names of what the source sounds now.
    static std::vector<std::string> Sounding(const AudioSource* source) {
        std::vector<std::string> names;
        for (const AudioClip* clip : source->sounding()) names.push_back(clip->name());
        return names;
    }
};

// Every traffic car drives with its engine loop playing round and round in the world, its pitch
// standing at 1 until the car first reaches 10 km/h and from then a tenth of the speed (at most 2).
TEST_F(DistrictSoundsTest, TrafficCarsLoopTheirEngineWithThePitchFollowingTheSpeed) {
    Step(2, kStep);
    const std::vector<TrafficCar*> cars = Object::FindObjectsOfType<TrafficCar>();
    ASSERT_GE(cars.size(), 5u);
    for (TrafficCar* car : cars) {
        SCOPED_TRACE(car->gameObject()->name());
        const AudioSource* engine = car->engineIdleSound.get();
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(Sounding(engine), std::vector<std::string>{"Engine-Idle"});
        EXPECT_TRUE(engine->loop);
        EXPECT_EQ(engine->spatialBlend(), 1.0f);
        EXPECT_EQ(engine->minDistance, 2.0f);
        EXPECT_EQ(engine->maxDistance, 15.0f);
        EXPECT_EQ(engine->pitch, 1.0f);
    }
    float highest = 0.0f;
    std::vector<bool> reached(cars.size(), false);
    for (int frame = 0; frame < 8 * 50; ++frame) {
        Step(1, kStep);
        for (size_t i = 0; i < cars.size(); ++i) {
            const TrafficCar* car = cars[i];
            reached[i] = reached[i] || car->speed >= 10.0f;
            const float pitch = car->engineIdleSound->pitch;
            if (car->speed >= 10.0f) {
                ASSERT_FLOAT_EQ(pitch, Mathf::Clamp(car->speed * 0.1f, 0.0f, 2.0f));
            } else if (!reached[i]) {
                ASSERT_EQ(pitch, 1.0f) << car->speed;
            }
            highest = std::max(highest, pitch);
        }
    }
    EXPECT_GT(highest, 1.5f) << "no car's engine rose with its speed";
    for (const TrafficCar* car : cars)
        EXPECT_TRUE(car->engineIdleSound->isPlaying()) << car->gameObject()->name() << " after 8 s of loops";
}

// A pedestrian dies with one death cry on its own source, whether shot or run down, in its first
// life and in the next ones the pool gives it, and the cry ends with its clip.
TEST_F(DistrictSoundsTest, APedestrianDiesWithOneDeathCryInEveryLife) {
    ASSERT_TRUE(Within(10, [] { return PlayerPedsSpawner::PedsPool && !PlayerPedsSpawner::PedsPool->GetAllActive().empty(); }));
    const Vector3 player = Player()->transform()->position();
    std::vector<NPCPedBase*> out = PlayerPedsSpawner::PedsPool->GetAllActive();
    NPCPedBase* ped = *std::min_element(out.begin(), out.end(), [player](NPCPedBase* a, NPCPedBase* b) {
        return Vector3::Distance(a->transform()->position(), player) < Vector3::Distance(b->transform()->position(), player);
    });
    NpcHealth* health = ped->npcHealth.get();
    ASSERT_NE(health, nullptr);
    ASSERT_EQ(health->npcAudioSource.get(), health->audioSource.get()) << "the cry is the pedestrian's own";
    const AudioSource* voice = health->audioSource.get();
    ASSERT_NE(voice, nullptr);

    enum class Death { Shot, RunDown };
    for (const Death death : {Death::Shot, Death::RunDown, Death::Shot, Death::RunDown}) {
        SCOPED_TRACE(death == Death::Shot ? "shot" : "run down");
        ASSERT_TRUE(ped->gameObject()->activeInHierarchy());
        EXPECT_TRUE(Sounding(voice).empty());
        if (death == Death::Shot) {
            character::Damage shot;
            shot.damageValue = health->MaxHealth;
            ped->TakeDamage(shot, false);
        } else {
            // A car coming at 8 m/s from the side away from the player, who stands close by.
            Vector3 away = ped->transform()->position() - Player()->transform()->position();
            away.y = 0.0f;
            away = away.sqrMagnitude() > 0.01f ? away.normalized() : Vector3{0, 0, 1};
            GameObject* car = GameObject::Create("Car");
            car->set_tag("Car");
            car->transform()->set_position(ped->transform()->position() + away * 2.5f + Vector3{0, 0.9f, 0});
            car->AddComponent<BoxCollider>()->set_size({1.0f, 1.0f, 1.0f});
            auto* body = car->AddComponent<Rigidbody>();
            body->set_useGravity(false);
            Step(1, kStep);
            body->set_velocity(away * -8.0f);
            ASSERT_TRUE(Within(1, [health] { return health->Dead; }));
            Object::Destroy(car);
        }
        ASSERT_TRUE(health->Dead);
        EXPECT_EQ(Sounding(voice), std::vector<std::string>{"Death"});
        Seconds(1.3f);
        EXPECT_EQ(Sounding(voice), std::vector<std::string>{"Death"});
        Seconds(0.2f);
        EXPECT_TRUE(Sounding(voice).empty()) << "the cry lasts its clip";
        // The reset hands it back to the pool, which sends it out again.
        ASSERT_TRUE(Within(4, [ped] { return !ped->gameObject()->activeSelf(); }));
        ped->gameObject()->SetActive(true);
        Step(1, kStep);
    }
}

// An officer facing the player on foot sounds its shot from the gun each time it fires, and is
// silent before it fires and between its shots.
TEST_F(DistrictSoundsTest, AnOfficerSoundsEachShotItFires) {
    // On the open plaza, 12 m apart.
    Player()->transform()->SetPositionAndRotation({-21, 0.1f, 34}, Quaternion::identity());
    Seconds(0.5f);
    GameObject* officerObject = Object::Instantiate(Resources::Load<GameObject>(ZQ::Scenes::kPoliceOfficer),
                                                    Vector3{-21, 0, 46}, Quaternion::Euler(0, 180, 0));
    auto* officer = officerObject->GetComponent<Tolvek::PoliceSystem::PoliceOfficerAI>();
    ASSERT_NE(officer, nullptr);
    const AudioSource* sound = officer->AttackSound.get();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->transform(), officer->GunBarrel.get());
    EXPECT_EQ(sound->spatialBlend(), 1.0f);
    Step(1, kStep);
    EXPECT_TRUE(Sounding(sound).empty()) << "nothing sounds as the officer appears";
    officer->SetTarget(Player()->transform());

    int shots = 0, sounds = 0;
    bool was = false;
    for (int frame = 0; frame < 8 * 50; ++frame) {
        const int before = officer->bullets;
        Step(1, kStep);
        const bool playing = sound->isPlaying();
        sounds += playing && !was ? 1 : 0;
        was = playing;
        if (officer->bullets == before) continue;
        ++shots;
        EXPECT_EQ(Sounding(sound), std::vector<std::string>{"Shot-Light"});
        EXPECT_LE(sound->time(), kStep + 1e-4f) << "the shot sounds from its start";
    }
    EXPECT_GE(shots, 4);
    EXPECT_EQ(sounds, shots);
}

}  // namespace
