#pragma once
// CrimeStarsUI: the wanted level as up to five stars, blinking while the cool-down is nearly
// over, with a red-blue warning overlay while the player is escaping. Driven by the crime
// manager; it keeps no game state.
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

namespace Tolvek::PoliceSystem {

class CrimeStarsUI : public engine::MonoBehaviour {
public:
    int MaxStars = 5;
    engine::Ref<engine::Image> FillImage;
    engine::Ref<engine::Image> UIWarningEffect;
    std::vector<engine::Ref<engine::Transform>> Stars;  // star 1 first

    // Shows (with a punch) the hidden stars from 1 to level; levels outside 1..MaxStars change nothing.
    void SetWantedLevel(int level);
    // Blinks the fill image; called every frame while it should blink.
    void StartFading();
    // a < 0: a triangle wave of the game time, 0 to 1 and back every 2 s.
    void SetAlpha(float a);
    void StopFading();
    // Called every frame while the cool-down runs.
    void ShowWarningEffect();
    void HideWarningEffect();
    void HideAllStars();
};

}  // namespace Tolvek::PoliceSystem
