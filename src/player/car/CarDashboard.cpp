/*
 * Polls the car script and writes its values to whichever widgets are set, doing nothing unless
 * the local character is seated and has a car.
 */
#include "player/car/CarDashboard.h"

#include <cmath>

#include "core/contracts/ILocalCharacter.h"
#include "platform/core/Time.h"
#include "player/car/CarController.h"

using namespace engine;

void CarDashboard::LateUpdate() {
    if (Time::frameCount % 3 != 0) return;
    const ILocalCharacter* local = ILocalCharacter::Local();
    const CarController* car = CarController::LocalPlayerCar;
    const VDM_CarController* script = local && local->SeatedInCar() && car ? car->CarScript.get() : nullptr;
    if (!script) return;
    if (SpeedTxt) {
        std::string text = SpeedFormat;
        // A format without the placeholder is shown as it is.
        if (const auto at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, std::to_string(std::lround(script->speed)));
        SpeedTxt->set_text(text);
    }
    // currentGear counts from 0, so 0 shows as 1.
    if (GearTxt) GearTxt->set_text(script->direction == -1 ? "R" : std::to_string(script->currentGear + 1));
    // With RpmDivider 1, half of maxEngineRPM fills 0.5 + 0.3 = 0.8.
    if (RpmFill) RpmFill->set_fillAmount(script->engineRPM / script->maxEngineRPM * RpmDivider + 0.3f);
    if (NosFill) NosFill->set_fillAmount(script->nitroAmount / 100.0f);
}
