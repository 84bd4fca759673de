/*
 * Checks the components that react to a body or a click: area zones that swap the ambience, a
 * trigger that plays an effect, and a zone that only validates its sound. The tests call
 * OnTriggerEnter and OnTriggerExit themselves instead of moving bodies through the physics, then
 * step time and read the pool. An area zone gets hold of the two ambient sources only after its
 * first 3 s, so how long a test waits before entering or leaving decides what the zone can
 * release.
 */
#include "AudioScene.h"
#include "core/audio/AreaSound.h"
#include "core/audio/AudioTrigger.h"
#include "core/audio/SoundTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"

namespace {

class SoundZonesTest : public AudioScene {
protected:
    // Both arguments matter, as the components tell bodies apart by tag and in one case by name
    // too.
    engine::Collider* Body(const std::string& name, const std::string& tag) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->set_tag(tag);
        return go->AddComponent<engine::BoxCollider>();
    }
    // A null path leaves the zone without a sound of its own.
    AreaSound* Zone(const char* soundPath) {
        auto* zone = engine::GameObject::Create("Garage-Zone")->AddComponent<AreaSound>();
        if (soundPath) zone->CurrentAreaSound = Profile(soundPath);
        return zone;
    }
    // Gives "" for a free slot even if its source still holds a clip. It doesn't ask whether the
    // clip is playing.
    std::string AmbientClip(int index) const {
        engine::AudioSource* source = PooledSource(index);
        return Pooled(index)->activeSelf() && source->clip() ? source->clip()->name() : "";
    }
};

TEST_F(SoundZonesTest, AnAreaSoundReplacesTheAmbienceWhileThePlayerStandsInIt) {
    ambience = {"Sounds/CityAmbience", "Sounds/TrafficAmbience"};
    Build();
    AreaSound* zone = Zone("Sounds/GarageAmbience");
    engine::Collider* player = Body("Player", "Player");
    // Goes past the 3 s after which the zone takes its sources. The two assertions stop the test
    // if that did not happen, since leaving would then behave differently.
    StepSeconds(3.1f);
    ASSERT_EQ(zone->audioSource1.get(), PooledSource(0));
    ASSERT_EQ(zone->audioSource2.get(), PooledSource(1));

    zone->OnTriggerEnter(player);
    StepSeconds(1.1f);
    // The zone's single sound takes slot 0 in place of the city, and slot 1 is left free. The 1.1
    // s covers the 1 s before a new clip is swapped in.
    EXPECT_EQ(AmbientClip(0), "GarageAmbience");
    EXPECT_EQ(AmbientClip(1), "");

    zone->OnTriggerExit(player);
    StepSeconds(1.1f);
    EXPECT_EQ(AmbientClip(0), "CityAmbience");
    EXPECT_EQ(AmbientClip(1), "TrafficAmbience");
}

TEST_F(SoundZonesTest, AZoneWithoutASoundOnlyPausesAndRestores) {
    ambience = {"Sounds/CityAmbience", "Sounds/TrafficAmbience"};
    Build();
    AreaSound* zone = Zone(nullptr);
    engine::Collider* player = Body("Player", "Player");
    StepSeconds(3.1f);
    zone->OnTriggerEnter(player);
    // Checked without a step: the pause takes effect inside the enter call, with no fade.
    EXPECT_EQ(AmbientClip(0), "");
    EXPECT_EQ(AmbientClip(1), "");
    zone->OnTriggerExit(player);
    EXPECT_TRUE(PooledSource(0)->isPlaying());  // the held clips start again at once
    EXPECT_TRUE(PooledSource(1)->isPlaying());
    StepSeconds(1.1f);
    EXPECT_EQ(AmbientClip(0), "CityAmbience");
    EXPECT_EQ(AmbientClip(1), "TrafficAmbience");
}

TEST_F(SoundZonesTest, LeavingBeforeTheSourcesWereTakenOnlyRestores) {
    ambience = {"Sounds/CityAmbience"};
    Build();
    AreaSound* zone = Zone("Sounds/GarageAmbience");
    engine::Collider* player = Body("Player", "Player");
    // Long enough for the city ambience to start, but the exit then comes at 2.2 s, before the
    // zone holds any source.
    StepSeconds(1.1f);
    zone->OnTriggerEnter(player);
    StepSeconds(1.1f);
    zone->OnTriggerExit(player);  // within the first 3 s: no sources held yet
    EXPECT_EQ(zone->audioSource1.get(), nullptr);
    EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());
    StepSeconds(1.1f);
    EXPECT_EQ(AmbientClip(0), "GarageAmbience");  // not released: this zone never took it
    // The garage sound still occupies slot 0, so the returning city ambience goes to the other
    // ambient slot.
    EXPECT_EQ(AmbientClip(1), "CityAmbience");
}

TEST_F(SoundZonesTest, OnlyThePlayerCountsInAZone) {
    ambience = {"Sounds/CityAmbience"};
    Build();
    AreaSound* zone = Zone("Sounds/GarageAmbience");
    StepSeconds(1.1f);
    zone->OnTriggerEnter(Body("Taxi", "Car"));
    // Had the car counted, the garage sound would have replaced the city in slot 0 by now.
    StepSeconds(1.1f);
    EXPECT_EQ(AmbientClip(0), "CityAmbience");
    EXPECT_EQ(AmbientClip(1), "");
}

TEST_F(SoundZonesTest, ContactAndClickTriggersPlayTheirEffect) {
    Build();
    engine::GameObject* go = engine::GameObject::Create("Door");
    auto* button = go->AddComponent<engine::Button>();
    auto* trigger = go->AddComponent<AudioTrigger>();
    trigger->SoundProfile = Profile("Sounds/Door");
    // The trigger gets a frame to start before the click, with the button already on the same
    // object for it to find.
    Step();
    button->onClick.Invoke();
    EXPECT_EQ(BusyEffects(), 1);
    trigger->OnTriggerEnter(Body("Player", "Player"));
    // No time passes from here on, so the counts add up: one source for the click and one for the
    // contact.
    EXPECT_EQ(BusyEffects(), 2);
    // This body carries the Player tag and is still turned away, so the tag alone is not enough.
    trigger->OnTriggerEnter(Body("HeadTrackSensor", "Player"));
    trigger->OnTriggerEnter(Body("Civilian", "Untagged"));
    EXPECT_EQ(BusyEffects(), 2);
}

TEST_F(SoundZonesTest, ASoundZoneOnlyChecksItsSoundIsAnEffect) {
    ExpectLog(engine::LogType::Error, "The reffrenced sound isn't a SFX");
    Build();
    auto* zone = engine::GameObject::Create("Spot")->AddComponent<SoundTrigger>();
    zone->TriggerSound = Profile("Sounds/Click");
    zone->OnTriggerEnter(Body("Player", "Player"));
    EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());
    // A valid effect causes no error, but entering the zone doesn't play it either.
    EXPECT_EQ(BusyEffects(), 0);
    zone->TriggerSound = Profile("Sounds/TunnelAmbience");
    zone->OnTriggerEnter(Body("Player", "Player"));
    EXPECT_EQ(log.Messages(engine::LogType::Error), (std::vector<std::string>{"The reffrenced sound isn't a SFX"}));
    // The wrong kind of sound is reported and not played: the first ambient slot stays free.
    EXPECT_FALSE(Pooled(0)->activeSelf());
}

}  // namespace
