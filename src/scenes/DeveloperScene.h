#pragma once
// The developer tools' places: the "Developer" scene (not in the build order; the game opens it
// with --scene Developer) and the testing panel, which the gameplay scene also holds when built
// with GAME_TESTING_PANEL.
#include "platform/core/GameObject.h"

namespace ZQ::Scenes {

void RegisterDeveloperScene();
// The testing panel over the scene, its effect on effectCamera (none when null).
void BuildTestingPanel(engine::GameObject* effectCamera);

}  // namespace ZQ::Scenes
