#pragma once
// PlayerInfoPanel: the health bar. It follows one getter at a time, the character's on foot and
// the car's while driving, and refreshes itself 49 frames of every 50.
#include <functional>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

using GetPlayerHealth = std::function<float()>;

class PlayerInfoPanel : public engine::MonoBehaviour {
public:
    static inline engine::Ref<PlayerInfoPanel> Instance;

    engine::Ref<engine::Image> HealthBarIcon;
    engine::Ref<engine::Image> HealthFill;
    engine::Ref<engine::Sprite> CarHealthIcon, CharacterHealthIcon;
    float LowHealthThreshold = 0.4f;
    engine::Color CarFullHealthColor{0.0f, 1.0f, 1.0f, 1.0f};
    engine::Color FullHealthColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color LowHealthColor{1.0f, 0.0f, 0.0f, 1.0f};
    GetPlayerHealth HealthGetter;
    bool isShowingCarHealth = false;
    int maxHealth = 0;

    // Follows healthGetter from now on and fills the bar at once.
    void SetHealth(GetPlayerHealth healthGetter, int maxHealth, bool isCar);
    void UpdateValues();
    // A maximum of 0 or less shows an empty bar.
    void SetHealthFill(float hp, float maxHp);

    void Awake() override;
    void LateUpdate() override;
};
