#pragma once
// The menu's figure: the chosen character, sitting, dressed as saved.
#include "platform/anim/RuntimeAnimatorController.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class MainMenuCharacter : public engine::MonoBehaviour {
public:
    engine::Ref<engine::RuntimeAnimatorController> SittingAnimator;
    engine::Ref<engine::GameObject> RerirModel, VozudiModel;

    void Awake() override;
};
