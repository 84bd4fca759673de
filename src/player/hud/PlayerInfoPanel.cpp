/*
 * Draws the health returned by the current getter as a fill and a colour. SetHealth swaps the
 * getter, maximum and icon together, and LateUpdate polls from then on, so nobody has to report
 * damage.
 */
#include "player/hud/PlayerInfoPanel.h"

#include <utility>

#include "platform/core/Time.h"

namespace {
constexpr int kRefreshSkipEvery = 50;
}  // namespace

void PlayerInfoPanel::Awake() { Instance = this; }

void PlayerInfoPanel::SetHealth(GetPlayerHealth healthGetter, int max, bool isCar) {
    HealthGetter = std::move(healthGetter);
    maxHealth = max;
    isShowingCarHealth = isCar;
    if (HealthBarIcon) HealthBarIcon->set_sprite(isCar ? CarHealthIcon : CharacterHealthIcon);
    UpdateValues();
}

void PlayerInfoPanel::UpdateValues() {
    if (HealthGetter) SetHealthFill(HealthGetter(), static_cast<float>(maxHealth));
}

void PlayerInfoPanel::SetHealthFill(float hp, float maxHp) {
    if (!HealthFill) return;
    // With the default threshold of 0.4, 30 of 100 fills 0.3 and turns the low colour; exactly 0.4
    // counts as low too.
    const float fill = maxHp > 0.0f ? hp / maxHp : 0.0f;
    HealthFill->set_fillAmount(fill);
    if (HealthFill->fillAmount() <= LowHealthThreshold) {
        HealthFill->set_color(LowHealthColor);
    } else {
        HealthFill->set_color(isShowingCarHealth ? CarFullHealthColor : FullHealthColor);
    }
}

void PlayerInfoPanel::LateUpdate() {
    if (engine::Time::frameCount % kRefreshSkipEvery != 0) UpdateValues();
}
