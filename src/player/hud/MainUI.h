#pragma once
// The gameplay HUD root and its modes. So far only what getting into and out of cars switches:
// the enter button near a car, the exit button while driving, and whether the HUD is in car
// mode; the rest of the HUD comes with its own screens.
#include "core/common/Instancer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class MainUI : public ZQ::Common::Instancer<MainUI> {
public:
    engine::Ref<engine::GameObject> EnterCarBttn;
    engine::Ref<engine::GameObject> ExitCarBttn;

    bool IsInCar() const { return isInCar_; }

    // Car mode: the exit button for the driver, no enter button.
    void EnableCarMode(engine::Transform* car, bool isDriver);
    // On foot again.
    void EnableCharacterMode();

private:
    bool isInCar_ = false;
};
