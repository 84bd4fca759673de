/*
 * Checks sound playback, clip loading and mixer settings against engine frames that the tests step
 * by hand. The source tests share a fixture that puts a one-second clip in the catalogue and
 * builds a scene with one source, so progress can be read straight from isPlaying and time. Nearly
 * all steps are 0.125 s, which a float holds exactly, so sums of steps carry no rounding error.
 * The asset tests go through Resources by path instead and need no source. A test that provokes a
 * warning announces it with ExpectLog before the call that logs it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioClipCatalog.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {

class AudioSourceTest : public engine::testing::EngineTest {
protected:
    AudioSource* source = nullptr;
    // One second long, so at pitch 1 eight steps of 0.125 s play it exactly to its end.
    AudioClip* clip = nullptr;

    void SetUp() override {
        clip = AudioClipCatalog::Add("SFX/Test", 1.0f);
        LoadScene("s", [this] {
            source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
            // Set while the scene is still being built, before the source wakes, so playback
            // starts only when a test asks for it.
            source->playOnAwake = false;
        });
    }
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOverPitchOrLoops) {
    struct Case {
        float pitch;
        bool loop;
        float seconds;
        bool playing;
        // Position within the clip, not time elapsed: pitch 2 for 0.25 s stands at 0.5, a loop
        // after 1.25 s has wrapped to 0.25, and a clip that ran out reads 0. Pitch -1 for 0.75 s
        // also reads 0.75, so the sign does not turn playback round.
        float time;
    } cases[] = {
        {1.0f, false, 0.5f, true, 0.5f},  {1.0f, false, 1.0f, false, 0.0f}, {2.0f, false, 0.25f, true, 0.5f},
        {2.0f, false, 0.5f, false, 0.0f}, {1.0f, true, 1.25f, true, 0.25f}, {-1.0f, false, 0.75f, true, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << " loop " << c.loop << " after " << c.seconds);
        // The rows share one source and some leave it playing, so each row starts from a stopped
        // one.
        source->Stop();
        source->pitch = c.pitch;
        source->loop = c.loop;
        source->set_clip(clip);
        source->Play();
        // The cast drops any fraction, so seconds in the table must be a multiple of 0.125; 0.75
        // gives 6 steps.
        Step(static_cast<int>(c.seconds / 0.125f), 0.125f);
        EXPECT_EQ(source->isPlaying(), c.playing);
        EXPECT_NEAR(source->time(), c.time, 1e-4f);
    }
}

TEST_F(AudioSourceTest, PlaybackIgnoresTheTimeScale) {
    source->set_clip(clip);
    source->Play();
    // With scaled time standing still, the eight steps still add up to the clip's one second, so
    // the source must advance by unscaled time.
    Time::timeScale = 0.0f;
    Step(8, 0.125f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceAndStopRewinds) {
    source->set_clip(clip);
    source->Play();
    Step(2, 0.125f);
    source->Pause();
    // Half a second passes while paused and must not be added to the 0.25 s already played.
    Step(4, 0.125f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->Play();  // resumes a paused source
    Step(2, 0.125f);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    source->Play();
    source->Play();  // a playing source starts again
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, OnlyAnActiveSourcePlays) {
    ExpectLog(engine::LogType::Warning, "Can not play a disabled audio source");
    source->set_clip(clip);
    source->gameObject()->SetActive(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));

    source->gameObject()->SetActive(true);
    source->Play();
    Step(2, 0.125f);
    // Deactivating ends playback rather than pausing it: 0.25 s had been played, yet the
    // reactivation below starts at 0.
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());

    // Reactivating the object now starts the clip without a call to Play.
    source->playOnAwake = true;
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, ChangingOrUnloadingTheClipStopsIt) {
    source->set_clip(clip);
    source->Play();
    source->set_clip(AudioClipCatalog::Add("SFX/Other", 3.0f));
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    // The source's handle to the clip reads null at once, before a frame has passed. Play without
    // a clip then leaves the source silent.
    Resources::UnloadAsset(source->clip());
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_FALSE(source->isPlaying());
    Step();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClip) {
    ExpectLog(engine::LogType::Warning, "PlayOneShot was called with a null AudioClip.");
    // A one-shot needs no clip on the source and does not become its clip, yet it counts as
    // playing.
    source->PlayOneShot(clip);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), nullptr);
    // Seven steps are 0.875 s, just short of the end; the eighth reaches 1 s and the sound leaves
    // the list.
    Step(7, 0.125f);
    EXPECT_TRUE(source->isPlaying());
    Step(1, 0.125f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->sounding().empty());

    // Each sound is heard on its own: the clip, then every one-shot, until it ends or a stop.
    AudioClip* longer = AudioClipCatalog::Add("SFX/Longer", 2.0f);
    source->set_clip(longer);
    source->Play();
    source->PlayOneShot(clip);
    source->PlayOneShot(clip);
    EXPECT_EQ(source->sounding(), (std::vector<const AudioClip*>{longer, clip, clip}));
    // 1.125 s is past both one-shots but not past the two-second clip.
    Step(9, 0.125f);
    EXPECT_EQ(source->sounding(), std::vector<const AudioClip*>{longer});
    source->PlayOneShot(clip);
    // Pause silences only the clip and leaves the one-shot sounding, while Stop below ends the
    // one-shots too.
    source->Pause();
    EXPECT_EQ(source->sounding(), std::vector<const AudioClip*>{clip});
    source->Stop();
    EXPECT_TRUE(source->sounding().empty());
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains("PlayOneShot was called with a null AudioClip."));
}

TEST_F(AudioSourceTest, SettingsStayInRange) {
    source->set_volume(1.5f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->set_volume(-0.5f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    source->set_spatialBlend(2.0f);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 1.0f);
    source->set_clip(clip);
    // Clamped to the length of the clip set just above, so 5 becomes 1.
    source->set_time(5.0f);
    EXPECT_FLOAT_EQ(source->time(), 1.0f);
}

TEST_F(AudioSourceTest, CopiesKeepSettingsButStartSilent) {
    source->set_clip(clip);
    source->loop = true;
    source->set_volume(0.3f);
    source->Play();
    // Copying is done while the original plays, to show that settings are carried over but the
    // playback state is not.
    AudioSource* copy = Object::Instantiate(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip(), clip);
    EXPECT_TRUE(copy->loop);
    EXPECT_FLOAT_EQ(copy->volume(), 0.3f);
    EXPECT_FALSE(copy->isPlaying());
}

class AudioAssetsTest : public engine::testing::EngineTest {};

TEST_F(AudioAssetsTest, ClipsLoadByPathFromTheCatalogue) {
    AudioClip* click = Resources::Load<AudioClip>("SFX/Click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->name(), "Click");
    EXPECT_FLOAT_EQ(click->length(), 0.15f);
    // A second load returns the same object, so callers share one clip per path.
    EXPECT_EQ(Resources::Load<AudioClip>("SFX/Click"), click);
    EXPECT_EQ(Resources::Load<AudioClip>("SFX/NoSuchClip"), nullptr);
    // Unloading drops the loaded clip but not its catalogue entry, so the path can be loaded
    // again. The old pointer is not used after this.
    Resources::UnloadAsset(click);
    AudioClip* again = Resources::Load<AudioClip>("SFX/Click");
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->length(), 0.15f);
}

TEST_F(AudioAssetsTest, MixerExposesVolumesInDecibels) {
    AudioMixer* mixer = Resources::Load<AudioMixer>("Audio/MainMixer");
    ASSERT_NE(mixer, nullptr);
    ASSERT_EQ(mixer->groups().size(), 4u);
    EXPECT_EQ(mixer->FindGroup("SFX")->path(), "Master/SFX");
    // SFX has the path Master/SFX, and searching for the parent's name returns the groups below it
    // as well, here all four.
    EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 4u);
    EXPECT_EQ(mixer->FindMatchingGroups("Music").size(), 1u);

    struct Case {
        const char* name;
        float set;
        bool known;
        // What GetFloat leaves in value. Settings are held between -80 and 20, so -120 reads back
        // as -80 and 35 as 20.
        float read;
    } cases[] = {
        {"Master", -6.0f, true, -6.0f}, {"Ambient", -120.0f, true, -80.0f}, {"Music", 35.0f, true, 20.0f},
        {"Voices", -3.0f, false, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker for the unknown name: GetFloat returns false for Voices and must leave this 7
        // untouched.
        float value = 7.0f;
        EXPECT_EQ(mixer->SetFloat(c.name, c.set), c.known);
        EXPECT_EQ(mixer->GetFloat(c.name, value), c.known);
        EXPECT_FLOAT_EQ(value, c.read);
    }
    // Starts away from 0, so reading 0 proves that GetFloat wrote the value and that clearing
    // undid the -6 set above.
    float master = 1.0f;
    EXPECT_TRUE(mixer->ClearFloat("Master"));
    mixer->GetFloat("Master", master);
    EXPECT_FLOAT_EQ(master, 0.0f);
}

TEST_F(AudioAssetsTest, GroupsAreNamedByMixerPathAndName) {
    ExpectLog(engine::LogType::Warning, "[AudioMixer]: No mixer group Audio/MainMixer/Voices");
    ExpectLog(engine::LogType::Warning, "[AudioMixer]: No mixer group Audio/NoMixer/SFX");
    AudioMixerGroup* sfx = AudioMixer::GroupByPath("Audio/MainMixer/SFX");
    ASSERT_NE(sfx, nullptr);
    // Compares addresses: the group must belong to the very mixer that Resources hands out, not to
    // a second copy.
    EXPECT_EQ(sfx->audioMixer(), Resources::Load<AudioMixer>("Audio/MainMixer"));
    EXPECT_EQ(AudioMixer::GroupByPath("Audio/MainMixer/Voices"), nullptr);
    EXPECT_EQ(AudioMixer::GroupByPath("Audio/NoMixer/SFX"), nullptr);
    EXPECT_EQ(log.Count("[AudioMixer]: No mixer group Audio/MainMixer/Voices"), 1);

    // In data assets a group is written and read as that path.
    Json json;
    WriteJsonValue(json, Ref<AudioMixerGroup>(sfx));
    EXPECT_EQ(json, "Audio/MainMixer/SFX");
    Ref<AudioMixerGroup> read;
    ReadJsonValue(json, read);
    EXPECT_EQ(read.get(), sfx);
    ReadJsonValue(Json(""), read);
    EXPECT_EQ(read.get(), nullptr);
    // A number cannot be a path, so the read throws instead of quietly giving a null group.
    EXPECT_THROW(ReadJsonValue(Json(3), read), JsonError);
}

}  // namespace
