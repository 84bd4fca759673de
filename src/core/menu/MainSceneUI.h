#pragma once
// The main menu screen: Free Play (into the gameplay scene, leaving any online connection)
// and the online lobby, which opens once the story mission is finished.
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/ui/Button.h"

class MainSceneUI : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> FreePlayBttn, MultiplayerBttn;
    engine::Ref<engine::GameObject> MainScreen, MultiplayerScreen;

    void Awake() override;

private:
    engine::Task<> Open();
    void FreePlay();
    void OpenOnline();
    void CloseOnline();
    engine::Coroutine LoadScene(std::string sceneName);
    bool loading = false;  // one press of Free Play starts one load
};
