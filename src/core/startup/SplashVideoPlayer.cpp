/*
 * Plays the movie and then raises FinishedPlaying, to which Awake has attached the chosen scene
 * change. With neither load option set, only outside listeners react to the end.
 */
#include "core/startup/SplashVideoPlayer.h"

#include "platform/core/SceneManager.h"
#include "platform/core/StaticState.h"
#include "platform/storage/PlayerPrefs.h"

namespace ZQ {

using engine::PlayerPrefs;
using engine::SceneManager;

void SplashVideoPlayer::Awake() {
    // Must be read before the key is written, or the first run would already count as seen. With
    // the default flags the movie cannot be skipped on the first run but can be from the second
    // on.
    const bool seenBefore = PlayerPrefs::HasKey("First-Run-Vid");
    if (!seenBefore) PlayerPrefs::SetInt("First-Run-Vid", 1);
    canBeSkipped = SkipOnClick || (SkipAfterFirstRun && seenBefore);
    StartCoroutine(PlaySplashVideo());
    if (LoadNextSceneInBuild) {
        FinishedPlaying += &SplashVideoPlayer::LoadNextScene;
    } else if (LoadCustomScene && !CustomSceneName.empty()) {
        // The handler captures a copy of the name and not this, since the static event can outlive
        // the component.
        std::string name = CustomSceneName;
        FinishedPlaying += [name] { LoadCustom(name); };
    }
}

void SplashVideoPlayer::LoadNextScene() { SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex() + 1); }

void SplashVideoPlayer::LoadCustom(const std::string& name) { SceneManager::LoadScene(name); }

engine::Coroutine SplashVideoPlayer::PlaySplashVideo() {
    co_await engine::Handheld::PlayFullScreenMovie(
        VideoName, engine::Color::black(),
        canBeSkipped ? engine::FullScreenMovieControlMode::CancelOnInput : engine::FullScreenMovieControlMode::Hidden,
        FullScreenScalingMode);
    // This wait also ensures that Awake has attached its handler before the event is raised.
    co_await engine::WaitForEndOfFrame{};
    FinishedPlaying();
}

}  // namespace ZQ

namespace {
[[maybe_unused]] const bool kReset = engine::StaticState::OnReset([] {
    ZQ::SplashVideoPlayer::FinishedPlaying = nullptr;
});
}  // namespace
