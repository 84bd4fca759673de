/*
 * Hides both loading overlays before starting the half-second fade, so the lifting black uncovers
 * the scene and not a loading screen.
 */
#include "scenes/GameplayPlaceholder.h"

#include "core/navigation/BackManager.h"
#include "core/screens/BlackFade.h"
#include "core/screens/LoadingScreen.h"

namespace ZQ::Scenes {

void GameplayPlaceholder::Start() {
    LoadingScreen::HideSimpleLoading();
    LoadingScreen::HideLoading();
    Common::BlackFade::FadeOut(nullptr, 0.5f, engine::Ease::InOutSine);
    BackManager::SetCanBack(true, nullptr);
}

}  // namespace ZQ::Scenes
