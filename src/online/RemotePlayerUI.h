#pragma once
// RemotePlayerUI: the screen-space tag over another player's character, or over the car that
// player sits in: name, flag, rank and a health bar that turns to a warning colour when low.
// Shown only while the target is visible; placed each frame after the updates.
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

using GetPlayerHealth = std::function<float()>;

class RemotePlayerUI : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> Root;
    engine::Ref<engine::Text> PlayerNameText;
    engine::Ref<engine::Image> PlayerFlagImage;
    engine::Ref<engine::Text> RankText;
    engine::Ref<engine::Slider> HealthSlider;
    engine::Ref<engine::Image> HealthSliderFill;
    engine::Vector3 ScreenOffset;
    float TargetHeight = 0.0f;
    engine::Color FullHealthColor{0, 1, 0, 1};
    engine::Color LowHealthColor{1, 0, 0, 1};
    float LowHealthThreshold = 0.5f;

    engine::Ref<engine::Transform> target, targetTransform;
    engine::Ref<engine::Renderer> targetRenderer;
    engine::Vector3 targetPosition;
    GetPlayerHealth healthGetter;

    // The naming form, once when a remote character is created. The name is shown as plain
    // text, shaped for right-to-left display.
    void SetTarget(engine::Transform* newTarget, const std::string& playerName, int playerRank, engine::Sprite* flag,
                   GetPlayerHealth getter);
    // The moving form: to a car and back; a height of 0 or less keeps the current one.
    void SetTarget(engine::Transform* newTarget, float targetHeight, engine::Vector3 screenOffset,
                   GetPlayerHealth getter);

    void LateUpdate() override;

    // The tag template the gameplay HUD makes its tags from.
    static engine::GameObject* BuildTemplate();

private:
    void Follow(engine::Transform* newTarget);
};
