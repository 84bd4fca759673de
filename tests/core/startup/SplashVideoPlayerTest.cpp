/*
 * Plays a one-second intro movie in a scene called Intro and checks when it may be skipped and
 * which scene follows it. The fixture switches to in-memory preferences and a fixed movie length,
 * and Intro() creates the player inside the scene load with its fields filled in. Two of the tests
 * then step past the end of the movie and read the active scene.
 */
#include "core/startup/SplashVideoPlayer.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/testing/EngineTest.h"
#include "platform/video/Handheld.h"

using namespace engine;
using ZQ::SplashVideoPlayer;

namespace {
class SplashVideoPlayerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        PlayerPrefs::OpenInMemory();
        Handheld::SetMovieLength("intro.mp4", 1.0f);
        // Static, so a value left by one player would otherwise carry over to the next test.
        SplashVideoPlayer::FinishedPlaying = nullptr;
    }

    SplashVideoPlayer* Intro(bool nextInBuild, bool custom, std::string customName) {
        SplashVideoPlayer* player = nullptr;
        LoadScene("Intro", [&] {
            player = GameObject::Create("Video")->AddComponent<SplashVideoPlayer>();
            player->VideoName = "intro.mp4";
            player->LoadNextSceneInBuild = nextInBuild;
            player->LoadCustomScene = custom;
            player->CustomSceneName = customName;
        });
        return player;
    }
};
}  // namespace

TEST_F(SplashVideoPlayerTest, TheFirstRunCannotSkipTheMovieLaterRunsCan) {
    EXPECT_FALSE(Intro(false, false, "")->CanBeSkipped());
    // The first run leaves this mark in the preferences, and the second Intro() finds it there.
    EXPECT_EQ(PlayerPrefs::GetInt("First-Run-Vid"), 1);
    EXPECT_TRUE(Intro(false, false, "")->CanBeSkipped());
}

TEST_F(SplashVideoPlayerTest, AfterTheMovieTheNextSceneInTheBuildWinsOverTheCustomOne) {
    // The intro has build index 0, so the next scene is index 1, Start-Up, although Custom is
    // asked for as well.
    SceneManager::AddScene("Intro", [] {}, 0);
    SceneManager::AddScene("Start-Up", [] {}, 1);
    SceneManager::AddScene("Custom", [] {}, 2);
    Intro(true, true, "Custom");
    // 1.2 s runs past the 1 s movie with some room to spare.
    StepSeconds(1.2f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start-Up");
}

TEST_F(SplashVideoPlayerTest, EmptyCustomNameStaysAndAMissingNextSceneIsLogged) {
    ExpectLog(engine::LogType::Error, "Scene with build index 1 couldn't be loaded because it has not been added to the build settings.");
    Intro(false, true, "");
    StepSeconds(1.2f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Intro");

    SplashVideoPlayer::FinishedPlaying = nullptr;
    Intro(true, false, "");  // the intro is the last scene of the build
    StepSeconds(1.2f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Intro");
    EXPECT_TRUE(log.Contains("Scene with build index 1 couldn't be loaded because it has not been added to the build settings."));
}
