/*
 * Drives the ambience handler and its radio through the static triggers and simulated time, then
 * checks which clip the pooled sources or the radio source hold. What a scene contains is fixed by
 * Build, so a test changes the fixture's lists before that call. The tests that switch the radio
 * on also run one frame after Build. Fading and moving on to the next track need stepped time,
 * while pausing and choosing a track are checked without a frame in between.
 */
#include "AudioScene.h"
#include "platform/math/Random.h"

using engine::AudioSource;

namespace {

class AudioHandlerTest : public AudioScene {
protected:
    // Gives "" both when there is no radio source and when it is stopped. The clip is only asked
    // for its name once isPlaying() holds.
    std::string Playing() const {
        AudioSource* radioSource = handler->RadioSource;
        return radioSource && radioSource->isPlaying() ? radioSource->clip()->name() : "";
    }
};

TEST_F(AudioHandlerTest, TriggersPlayOnTheChannelOfTheProfileWhileTheHandlerIsEnabled) {
    Build();
    AudioManager::SFXTrigger(Profile("Sounds/CityAmbience"));  // an ambient profile through the effect trigger
    // Slot 0 is an ambient source, so it was the type stored in the profile that chose the channel
    // and not the trigger that was called.
    EXPECT_TRUE(Pooled(0)->activeSelf());
    EXPECT_EQ(BusyEffects(), 0);
    AudioManager::AmbiantTrigger(Profile("Sounds/Click"));
    EXPECT_EQ(BusyEffects(), 1);

    handler->set_enabled(false);
    // No time passes in this test, so the click from before still holds its source. A count of 1
    // therefore means this second click was dropped; 2 would mean it was played.
    AudioManager::SFXTrigger(Profile("Sounds/Click"));
    IRadioPanel::RadioTrigger();
    EXPECT_EQ(BusyEffects(), 1);
    EXPECT_FALSE(handler->RadioState());
}

TEST_F(AudioHandlerTest, SceneAmbienceStartsPausesAndComesBack) {
    ambience = {"Sounds/CityAmbience", "Sounds/TrafficAmbience"};
    Build();
    StepSeconds(1.1f);  // started with the scene, faded in after a 1 s swap
    EXPECT_EQ(PooledSource(0)->clip()->name(), "CityAmbience");
    EXPECT_EQ(PooledSource(1)->clip()->name(), "TrafficAmbience");
    ASSERT_NE(handler->RadioSource, nullptr);
    EXPECT_EQ(handler->RadioSource->gameObject()->name(), "RadioSource");
    EXPECT_FALSE(handler->RadioSource->playOnAwake);

    handler->PuaseAmbiant();
    // No frame runs after the pause: both pool objects must already be inactive when the call
    // returns.
    EXPECT_FALSE(Pooled(0)->activeSelf());
    EXPECT_FALSE(Pooled(1)->activeSelf());

    // The sources still hold their clips: each starts again at once while it fades back in.
    handler->GetBackToDefualtAmbiantSounds();
    EXPECT_TRUE(PooledSource(0)->isPlaying());
    EXPECT_TRUE(PooledSource(1)->isPlaying());
    StepSeconds(2.1f);
    EXPECT_EQ(PooledSource(0)->clip()->name(), "CityAmbience");
    EXPECT_EQ(PooledSource(1)->clip()->name(), "TrafficAmbience");
}

TEST_F(AudioHandlerTest, TheFirstTrackIsNeverTheLastOne) {
    Build();
    Step();
    bool seen[3] = {false, false, false};
    for (int seed = 1; seed <= 40; ++seed) {
        // Seeding right before the radio goes on makes each round's draw repeatable. The radio
        // trigger is a toggle, so every round has to begin with the radio off or the assertion on
        // RadioState would fail.
        engine::Random::InitState(static_cast<uint32_t>(seed));
        handler->TurnOffRadio();
        IRadioPanel::RadioTrigger();
        ASSERT_TRUE(handler->RadioState());
        const std::string first = Playing();
        // The |= keeps a track marked once any seed has picked it. With three tracks the first
        // pick may be index 0 or 1, and index 2 must stay unmarked over all 40 seeds.
        for (int i = 0; i < 3; ++i) seen[i] |= first == manager->AudioClips[static_cast<size_t>(i)]->name();
        IRadioPanel::RadioTrigger();  // off again
    }
    EXPECT_TRUE(seen[0]);
    EXPECT_TRUE(seen[1]);
    EXPECT_FALSE(seen[2]);
}

TEST_F(AudioHandlerTest, RadioPlaysOnNextPreviousAndOff) {
    Build();
    Step();
    engine::Random::InitState(7);
    IRadioPanel::RadioTrigger();
    ASSERT_TRUE(handler->RadioState());
    EXPECT_TRUE(panel->shownOn);
    EXPECT_TRUE(log.Contains("radio State on"));
    const std::vector<std::string> tracks = {"Desert-Drive", "Night-Souk", "Corniche"};
    // An unknown name, such as the "" of a silent radio, gives 3, which the assertion on first
    // below catches. The list must keep the order of radioTracks in the fixture.
    auto indexOf = [&](const std::string& name) {
        return static_cast<int>(std::find(tracks.begin(), tracks.end(), name) - tracks.begin());
    };
    const int first = indexOf(Playing());
    ASSERT_LT(first, 2);

    // The track ends; one pass notices, the following pass starts the next one in list order.
    handler->RadioSource->set_time(handler->RadioSource->clip()->length() - 0.1f);
    StepSeconds(2.5f);
    EXPECT_EQ(Playing(), tracks[static_cast<size_t>((first + 1) % 3)]);

    // With first = 1 the radio is now on track 2; next wraps round to 0, previous goes back to 2,
    // and previous again to 1.
    IRadioPanel::NextTrigger();
    EXPECT_EQ(Playing(), tracks[static_cast<size_t>((first + 2) % 3)]);
    IRadioPanel::PreviousTrigger();
    EXPECT_EQ(Playing(), tracks[static_cast<size_t>((first + 1) % 3)]);
    IRadioPanel::PreviousTrigger();
    EXPECT_EQ(Playing(), tracks[static_cast<size_t>(first)]);

    // After a chosen track ends the list goes on from it.
    handler->RadioSource->set_time(handler->RadioSource->clip()->length() - 0.1f);
    StepSeconds(2.5f);
    EXPECT_EQ(Playing(), tracks[static_cast<size_t>((first + 1) % 3)]);

    IRadioPanel::RadioTrigger();  // off: stops at once
    EXPECT_FALSE(handler->RadioState());
    EXPECT_FALSE(panel->shownOn);
    Step();
    EXPECT_EQ(Playing(), "");
    // Longer than the 2.5 s in which a following track started above, so a radio loop that was
    // still running would be heard here.
    StepSeconds(3.0f);
    EXPECT_EQ(Playing(), "");
}

TEST_F(AudioHandlerTest, RadioWithoutTracksOrWithoutPanelDoesNothing) {
    ExpectLog(engine::LogType::Warning, "[AudioHandler]::RadioInit(): The radio has no tracks.");
    // Has to come before Build, which copies this list into the manager's clips.
    radioTracks.clear();
    Build();
    Step();
    IRadioPanel::RadioTrigger();
    IRadioPanel::NextTrigger();
    IRadioPanel::PreviousTrigger();
    StepSeconds(2.0f);
    EXPECT_EQ(Playing(), "");
    // One warning in total, although three triggers were fired after it.
    EXPECT_EQ(log.Count("[AudioHandler]::RadioInit(): The radio has no tracks."), 1);
    EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 0u);

    engine::Object::DestroyImmediate(panel->gameObject());
    // Called directly with the panel gone: the radio must not report itself as on, neither now nor
    // earlier in the test.
    handler->RadioInit();
    EXPECT_FALSE(log.Contains("radio State on"));
}

}  // namespace
