#pragma once
// The HUD's ammunition text: where the local player's shooter manager shows clip and reserve.
#include <string>

#include "platform/core/Ref.h"
#include "platform/packages/character/AmmoDisplay.h"
#include "platform/ui/Text.h"

class AmmoText : public engine::character::AmmoDisplay {
public:
    engine::Ref<engine::Text> Label;

    void UpdateDisplay(const std::string& value, int displayId) override {
        AmmoDisplay::UpdateDisplay(value, displayId);
        if (Label) Label->set_text(value);
    }
};
