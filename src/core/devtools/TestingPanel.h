#pragma once
// A developer tool: a hidden panel that adds cash or gold to the profile and summons a car
// where the way in front of the player is clear.
#include <vector>

#include "core/devtools/GRS.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"

class TestingPanel : public engine::MonoBehaviour {
public:
    engine::Ref<::GRS> GRS;  // the panel's image effect
    engine::Ref<engine::GameObject> PanelContainer;
    engine::Ref<engine::Button> OpenButton, BackButton;
    engine::Ref<engine::InputField> CashIncrementInput;
    engine::Ref<engine::Button> CashIncrementButton;
    engine::Ref<engine::InputField> CoinsIncrementInput;
    engine::Ref<engine::Button> CoinsIncrementButton;
    std::vector<engine::Ref<engine::GameObject>> Cars;  // templates
    engine::Ref<engine::Dropdown> CarDropdown;
    engine::Ref<engine::Button> CarSummonButton;

    void Start() override;
    // Creates the chosen car ahead of the player when nothing stands within 10 m; null otherwise.
    engine::GameObject* SummonCar();

private:
    void Open(bool open);
    void AddCash();
    void AddCoins();
};
