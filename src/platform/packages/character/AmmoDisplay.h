#pragma once
// Where the shooter manager shows the clip and reserve ("12 / 36"); the HUD fills it in.
#include <string>

#include "platform/core/MonoBehaviour.h"

namespace engine::character {

class AmmoDisplay : public MonoBehaviour {
public:
    std::string text;
    int id = 0;
    virtual void UpdateDisplay(const std::string& value, int displayId) {
        text = value;
        id = displayId;
    }
};

}  // namespace engine::character
