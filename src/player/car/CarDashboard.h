#pragma once
// CarDashboard: speed, gear, engine speed and nitro of the car the local player drives, redrawn
// on every third frame. While no car is driven its texts keep their last values.
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class CarDashboard : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> SpeedTxt, GearTxt;
    engine::Ref<engine::Image> RpmFill, NosFill;
    float RpmDivider = 1.0f;
    std::string SpeedFormat = "{0}<br><size=25>KMH</size>";  // {0}: the speed

    void LateUpdate() override;
};
