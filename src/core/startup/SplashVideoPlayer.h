#pragma once
// The intro movie scene: plays the movie, then hands over to the next scene.
#include <string>

#include "platform/core/Action.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/video/Handheld.h"

namespace ZQ {

class SplashVideoPlayer : public engine::MonoBehaviour {
public:
    std::string VideoName = "VIDEO TO BE PLAYED NAME WITH EXTENSION";
    engine::FullScreenMovieScalingMode FullScreenScalingMode = engine::FullScreenMovieScalingMode::AspectFit;
    bool SkipOnClick = false;
    bool SkipAfterFirstRun = true;
    bool LoadNextSceneInBuild = false;
    bool LoadCustomScene = false;
    std::string CustomSceneName;

    // Raised once the movie has ended.
    static inline engine::Action<> FinishedPlaying;

    engine::Coroutine PlaySplashVideo();
    bool CanBeSkipped() const { return canBeSkipped; }

    void Awake() override;

private:
    static void LoadNextScene();
    static void LoadCustom(const std::string& name);
    bool canBeSkipped = false;
};

}  // namespace ZQ
