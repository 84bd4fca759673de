/*
 * Both trigger callbacks feed Crossed, which handles entering and leaving as opposites and does
 * nothing without a HUD.
 */
#include "player/extras/IndoorZone.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/hud/MainUI.h"

void IndoorZone::OnTriggerEnter(engine::Collider* other) { Crossed(other, true); }

void IndoorZone::OnTriggerExit(engine::Collider* other) { Crossed(other, false); }

void IndoorZone::Crossed(engine::Collider* other, bool entered) {
    MainUI* ui = MainUI::Instance();
    if (!other || !ui) return;
    engine::GameObject* object = other->gameObject();
    if (object->CompareTag("Player")) {
        // The head-tracking sensor can carry the Player tag too; its crossings must not switch the
        // camera.
        if (object->name().find("HeadTrackSensor") != std::string::npos) return;
        ui->ChangeCameraState(entered, entered ? kCameraState : "");
    } else if (object->CompareTag("Car") && ui->IsInCar() && ui->ExitCarBttnHolder) {
        // Reached only while the HUD is in car mode, so a tagged car crossing with the player on
        // foot leaves the button alone.
        ui->ExitCarBttnHolder->SetActive(!entered);
    }
}
