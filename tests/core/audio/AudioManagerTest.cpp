/*
 * Tests the sound manager and its pool of 18 sources by calling them directly, with no ambience
 * handler that could take sources by itself. A pool object counts as busy while it is active,
 * which can outlast its clip, so the tests look at the active flag and at isPlaying separately.
 * Playing claims a slot of the profile's kind, and fades and releases then advance only as the
 * test steps time. Several tests also compare the log, because a refused sound shows up there and
 * not as a return value.
 */
#include "core/settings/GameSettings.h"
#include "AudioScene.h"

using engine::AudioSource;

namespace {

class AudioManagerTest : public AudioScene {
protected:
    // Must be set before Build reads it. The radio panel is still built, since withRadio keeps its
    // default.
    AudioManagerTest() { withHandler = false; }
};

TEST_F(AudioManagerTest, PoolHoldsTwoAmbientOneMusicAndFifteenEffectSourcesInOrder) {
    Build();
    ASSERT_EQ(pool->pooledObjects.size(), 18u);
    EXPECT_EQ(pool->amountToPool, 18);
    for (int i = 0; i < 18; ++i) {
        SCOPED_TRACE(i);
        const auto* sourceObj = Pooled(i)->GetComponent<AudioSourceObj>();
        // Slots 0 and 1 are ambient, 2 is music and 3 to 17 are effects. The other tests address
        // slots by these numbers, so a change of order here breaks them too.
        const SoundTypes expected = i < 2 ? SoundTypes::AmbientSound : (i == 2 ? SoundTypes::Music : SoundTypes::SoundEffect);
        EXPECT_EQ(sourceObj->SourcePurpose, expected);
        EXPECT_FALSE(Pooled(i)->activeSelf());
        EXPECT_EQ(Pooled(i)->transform()->parent(), pool->transform());
        EXPECT_EQ(PooledSource(i)->loop, i < 2);
        EXPECT_FLOAT_EQ(PooledSource(i)->volume(), i < 2 ? 0.08f : 1.0f);
        EXPECT_FLOAT_EQ(PooledSource(i)->spatialBlend(), i < 2 ? 0.55f : 0.0f);
    }
    // With every source free, each query returns the first slot of its own kind.
    EXPECT_EQ(pool->GetAmbiantSource(), PooledSource(0));
    EXPECT_EQ(pool->GetAnyMusicSource(), PooledSource(2));
    EXPECT_EQ(pool->GetSFXSource(), PooledSource(3));
}

TEST_F(AudioManagerTest, FreeSourceQueriesSkipBusySourcesAndClipLookupFollowsTheSource) {
    Build();
    EXPECT_EQ(pool->GetPooledObject(), Pooled(0));
    EXPECT_EQ(pool->GetAvailableMusicSource(), PooledSource(2));
    // The lookup also logs the name of the object it found.
    EXPECT_EQ(log.Messages().back(), Pooled(2)->name());

    SoundProfile* desert = MakeProfile("Desert-Drive", SoundTypes::Music);
    manager->PlaySound(desert, 0.0f);
    // Cleared so that the exact comparison below sees the messages of the next query alone.
    log.Clear();
    EXPECT_EQ(pool->GetAvailableMusicSource(), nullptr);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"No AudioSource is avaliable"}));
    // Music plays the very clip object from the manager's list and not a second copy of it.
    EXPECT_EQ(pool->GetClipWithSoundProfile(desert), manager->AudioClips[0].get());
    // Corniche is in the manager's list as well, but no source holds it, and the lookup goes by
    // what the sources hold.
    EXPECT_EQ(pool->GetClipWithSoundProfile(MakeProfile("Corniche", SoundTypes::Music)), nullptr);

    manager->PlaySound(Profile("Sounds/CityAmbience"), 0.0f);
    manager->PlaySound(Profile("Sounds/TrafficAmbience"), 0.0f);
    EXPECT_EQ(pool->GetPooledObject(), Pooled(3)) << "both ambient sources and the music source are busy";
}

TEST_F(AudioManagerTest, ASixteenthEffectIsRefusedUntilAnEffectSourceIsFreed) {
    Build();
    SoundProfile* click = Profile("Sounds/Click");
    // No frame runs between the calls, so each one must claim its own source at once; otherwise
    // two clicks would share a slot and the count would fall short of 15.
    for (int i = 0; i < 15; ++i) manager->PlaySound(click, 1.0f);
    EXPECT_EQ(BusyEffects(), 15);
    EXPECT_EQ(log.Count("No AudioSource is avaliable"), 0);

    manager->PlaySound(click, 1.0f);
    EXPECT_EQ(log.Count("No AudioSource is avaliable"), 1);
    EXPECT_EQ(BusyEffects(), 15);

    StepSeconds(2.2f);  // every click (0.15 s) is released 2.15 s after it started
    EXPECT_EQ(BusyEffects(), 0);
    manager->PlaySound(click, 1.0f);
    EXPECT_EQ(BusyEffects(), 1);
    // The freed sources are handed out from the first effect slot again.
    EXPECT_TRUE(PooledSource(3)->isPlaying());
}

TEST_F(AudioManagerTest, AnEffectSourceIsFreedTwoSecondsAfterItsClipEnds) {
    Build();
    SoundProfile* gameOver = Profile("Sounds/GameOver");  // 2.4 s
    manager->PlaySound(gameOver, 1.0f);
    AudioSource* source = PooledSource(3);
    ASSERT_TRUE(source->isPlaying());
    EXPECT_EQ(source->outputAudioMixerGroup(), mixer->FindGroup("SFX"));
    engine::AudioClip* clip = source->clip();
    ASSERT_NE(clip, nullptr);

    // Just past the 2.4 s clip: the sound has ended, yet its slot is still taken.
    StepSeconds(2.5f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Pooled(3)->activeSelf());  // not yet: 4.4 s after the start
    // This brings the total to 4.38 s, just short of 2.4 + 2 = 4.4 s. The next 0.05 s crosses that
    // point.
    StepSeconds(4.38f - 2.5f);
    EXPECT_TRUE(Pooled(3)->activeSelf());
    StepSeconds(0.05f);
    EXPECT_FALSE(Pooled(3)->activeSelf());
    // A freed slot also lets go of its clip.
    EXPECT_EQ(source->clip(), nullptr);
}

TEST_F(AudioManagerTest, MissingClipsPlayNothingAndTakeNoSource) {
    ExpectLog(engine::LogType::Warning, "[AudioManager]::PlaySound(): No clip named NoSuchClip");
    Build();
    for (SoundTypes type : {SoundTypes::SoundEffect, SoundTypes::AmbientSound, SoundTypes::Music}) {
        manager->PlaySound(MakeProfile("NoSuchClip", type), 1.0f);
        // Waits as long as the requested transition, so a source claimed late in a fade would
        // still be caught by the loop below.
        StepSeconds(1.0f);
    }
    EXPECT_EQ(log.Count("[AudioManager]::PlaySound(): No clip named NoSuchClip"), 3);
    for (int i = 0; i < 18; ++i) EXPECT_FALSE(Pooled(i)->activeSelf()) << i;
    manager->PlaySound(nullptr, 1.0f);  // ignored
}

TEST_F(AudioManagerTest, MusicFadesTheOldTrackOutAndTheNewOneInOnTheSameSource) {
    Build();
    SoundProfile* desert = MakeProfile("Desert-Drive", SoundTypes::Music);
    SoundProfile* souk = MakeProfile("Night-Souk", SoundTypes::Music);
    AudioSource* music = PooledSource(2);

    // Records the volume before the first frame and after each one, so n frames give n + 1 values.
    // Steps of 0.25 s are exact in binary, which is why the ramps can be compared with plain
    // equality.
    auto volumes = [&](int frames) {
        std::vector<float> seen{music->volume()};
        for (int i = 0; i < frames; ++i) {
            Step(1, 0.25f);
            seen.push_back(music->volume());
        }
        return seen;
    };

    manager->PlaySound(desert, 1.0f);
    // Out over 1 s (nothing playing yet), swap, in over 1 s; the last ramp value stays.
    EXPECT_EQ(volumes(9), (std::vector<float>{1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 0.75f, 0.75f}));
    EXPECT_EQ(music->clip()->name(), "Desert-Drive");
    EXPECT_TRUE(music->isPlaying());

    manager->PlaySound(souk, 1.0f);
    EXPECT_EQ(music->clip()->name(), "Desert-Drive");  // the old track fades out first
    // The first value is 1.0 and not the 0.75 the last ramp left behind: the call itself puts the
    // volume back to full before fading out. On the frame that reaches 0 the clip has already been
    // swapped.
    EXPECT_EQ(volumes(4), (std::vector<float>{1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));
    EXPECT_EQ(music->clip()->name(), "Night-Souk");
    EXPECT_EQ(pool->GetAnyMusicSource(), music);
}

TEST_F(AudioManagerTest, NoTransitionSwapsAtOnceAndKeepsTheVolume) {
    Build();
    SoundProfile* city = Profile("Sounds/CityAmbience");
    manager->PlaySound(city, 0.0f);
    AudioSource* ambient = PooledSource(0);
    // No frame has been stepped, so a transition of 0 must swap within the call. The volume stays
    // at the 0.08 the pool gave its ambient sources.
    EXPECT_TRUE(ambient->isPlaying());
    EXPECT_EQ(ambient->clip()->name(), "CityAmbience");
    EXPECT_FLOAT_EQ(ambient->volume(), 0.08f);
    EXPECT_EQ(ambient->outputAudioMixerGroup(), mixer->FindGroup("Ambient"));
}

TEST_F(AudioManagerTest, StoppingKeepsMusicListClipsAndLeavesAmbientSourcesBusy) {
    Build();
    SoundProfile* desert = MakeProfile("Desert-Drive", SoundTypes::Music);
    manager->StopSound(desert);  // no music yet: nothing happens
    manager->PlaySound(desert, 0.0f);
    manager->StopSound(desert);
    // Stopping music frees its slot at once, while the clip survives because it belongs to the
    // manager's list.
    EXPECT_FALSE(Pooled(2)->activeSelf());
    ASSERT_NE(manager->AudioClips[0].get(), nullptr);  // still loaded for the radio and the next play
    manager->PlaySound(desert, 0.0f);
    EXPECT_TRUE(PooledSource(2)->isPlaying());

    SoundProfile* city = Profile("Sounds/CityAmbience");
    SoundProfile* traffic = Profile("Sounds/TrafficAmbience");
    SoundProfile* garage = Profile("Sounds/GarageAmbience");
    manager->PlaySound(city, 0.0f);
    manager->PlaySound(traffic, 0.0f);
    manager->PlaySound(garage, 0.0f);  // both ambient sources are busy: silent
    // A refused sound leaves no trace on any source, so looking it up by profile finds nothing.
    EXPECT_EQ(pool->GetAudioSourceWithSoundProfile(garage), nullptr);
    manager->StopSound(city);
    EXPECT_FALSE(PooledSource(0)->isPlaying());
    // Unlike music, a stopped ambient sound keeps its slot active. With the other slot playing
    // traffic, the pool has no ambient source left to give.
    EXPECT_TRUE(Pooled(0)->activeSelf());
    EXPECT_EQ(pool->GetAmbiantSource(), nullptr);

    log.Clear();
    manager->StopSound(garage);
    // Two messages come from one call: the failed search for the source, then the stop that had
    // nothing to act on.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"No Such AudioSource", "No Audio Source to be stoped"}));
}

TEST_F(AudioManagerTest, PreloadedEffectsPlayOnTheInterfaceSourceAndUnloadTogether) {
    Build();
    std::vector<SoundProfile*> sounds = {Profile("Sounds/Click"), Profile("Sounds/Purchase"), Profile("Sounds/Reward"),
                                         MakeProfile("Desert-Drive", SoundTypes::Music)};
    manager->LoadClipWithoutPlaying(sounds);
    // Four profiles went in and three clips came out: the music profile is passed over.
    ASSERT_EQ(manager->PreloadedClips().size(), 3u);
    manager->PlayPreloadedSound(sounds[1], 0.0f);
    EXPECT_EQ(manager->UiSfxSource->clip()->name(), "Purchase");
    EXPECT_TRUE(manager->UiSfxSource->isPlaying());
    // The interface source is separate from the pool, so no effect slot is used up.
    EXPECT_EQ(BusyEffects(), 0);

    // Copies the references first, because the manager's own list is emptied by the next call. The
    // copies then read as null once the clips they point to are unloaded.
    std::vector<engine::Ref<engine::AudioClip>> loaded = manager->PreloadedClips();
    manager->RemoveLoadedClips();
    EXPECT_TRUE(manager->PreloadedClips().empty());
    for (const auto& clip : loaded) EXPECT_EQ(clip.get(), nullptr);  // unloaded
}

TEST_F(AudioManagerTest, PreloadedAmbienceTakesAnEffectSourceForThreeSeconds) {
    Build();
    // Night-Souk was not preloaded here; its name matches entry 1 of the manager's clip list, and
    // that is the clip expected on the source.
    SoundProfile* souk = MakeProfile("Night-Souk", SoundTypes::AmbientSound);
    manager->PlayPreloadedSound(souk, 0.0f);
    EXPECT_EQ(PooledSource(3)->clip(), manager->AudioClips[1].get());
    // The checks at 2.9 s and 3.1 s bracket the release. The clip has to outlive it, since the
    // list still owns it.
    StepSeconds(2.9f);
    EXPECT_TRUE(Pooled(3)->activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(Pooled(3)->activeSelf());
    EXPECT_NE(manager->AudioClips[1].get(), nullptr);
}

TEST_F(AudioManagerTest, StoredVolumesStayAndReachTheMixerWhenTheSceneStarts) {
    // Possible before Build because the fixture's constructor has already opened the preference
    // store. The values go in as linear fractions and reach the mixer in decibels: 0.1 becomes 20
    // × log10(0.1) = -20, and 0, which has no logarithm, becomes -80.
    Ferro::GameSettings::set_MainVolume(0.5f);
    Ferro::GameSettings::set_SfxVolume(0.25f);
    Ferro::GameSettings::set_MusicVolume(0.0f);
    Ferro::GameSettings::set_AmbientVolume(0.1f);
    const float main = Ferro::GameSettings::MainVolume();
    Build();
    Step();
    // The stored value must be the same as before the scene started: applying it must not convert
    // or overwrite it a second time.
    EXPECT_FLOAT_EQ(Ferro::GameSettings::MainVolume(), main);
    EXPECT_FLOAT_EQ(Ferro::GameSettings::MusicVolume(), -80.0f);
    EXPECT_FLOAT_EQ(Mixer("Master"), main);
    EXPECT_FLOAT_EQ(Mixer("SFX"), Ferro::GameSettings::SfxVolume());
    EXPECT_FLOAT_EQ(Mixer("Music"), -80.0f);
    EXPECT_FLOAT_EQ(Mixer("Ambient"), -20.0f);
}

TEST_F(AudioManagerTest, StaticTriggersNeedAListener) {
    Build();
    // The handler is what listens to these triggers. Without one, each call must pass without an
    // error and leave all 18 slots free.
    AudioManager::SFXTrigger(Profile("Sounds/Click"));
    AudioManager::AmbiantTrigger(Profile("Sounds/CityAmbience"));
    AudioManager::MusicTrigger(MakeProfile("Corniche", SoundTypes::Music));
    Step();
    for (int i = 0; i < 18; ++i) EXPECT_FALSE(Pooled(i)->activeSelf()) << i;
}

}  // namespace
