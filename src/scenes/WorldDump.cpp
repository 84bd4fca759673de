/*
 * Describes the running scene as lines of text, one fact or object to a line. The radio, cars,
 * wrecks, city and street cars are collected first, because they need no player; the player's own
 * lines are then put in front of them and the police text goes last. Without a local player
 * character the result is the collected part alone. Optional facts, such as a held weapon or a
 * sound, get a line only when they apply, so a missing line means the condition did not hold.
 */
#include "scenes/WorldDump.h"

#include <cstdio>

#include "core/audio/AudioHandler.h"
#include "core/helpers/ItemId.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/core/Transform.h"
#include "player/car/CarDamageHandler.h"
#include "platform/packages/crowd/StreetCarDriver.h"
#include "platform/packages/character/ProjectileControl.h"
#include "player/character/CharacterController.h"
#include "player/enterexit/EnterExitCar.h"
#include "scenes/CityDump.h"
#include "player/hud/MainUI.h"
#include "scenes/PoliceDump.h"

namespace ZQ::Scenes {
namespace {
// Negative zero compares equal to zero, so it is replaced by plain zero and prints as "0.00"
// rather than "-0.00".
std::string Fixed(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v) == 0.0 ? 0.0 : static_cast<double>(v));
    return text;
}

// Uses the world position, and of the rotation only the turn about the vertical axis, in degrees.
std::string Pose(const engine::Transform* t) {
    const engine::Vector3 p = t->position();
    return "at (" + Fixed(p.x) + ", " + Fixed(p.y) + ", " + Fixed(p.z) + ") facing " + Fixed(t->eulerAngles().y);
}

// The item ids of the shown wearable parts, in hierarchy order.
void ShownParts(const engine::Transform* t, std::string& out) {
    // An inactive child is skipped together with everything below it. A part is listed before its
    // own children, and the starting object itself is not looked at.
    for (int i = 0; i < t->childCount(); ++i) {
        const engine::Transform* child = t->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        if (auto* id = child->gameObject()->GetComponent<ItemId>()) out += " " + id->Id;
        ShownParts(child, out);
    }
}
// A car's health and the damage effects it shows.
std::string Damage(const engine::GameObject* car) {
    // The handler may sit on a child of the car. A car without one adds nothing to its line.
    const auto* damage = car->GetComponentInChildren<CarDamageHandler>();
    if (!damage) return "";
    std::string out = " health " + std::to_string(damage->CurrentHealthPoints);
    // The effect counts as shown only if its parents are active too.
    if (damage->Smoke && damage->Smoke->activeInHierarchy()) out += " smoke";
    if (damage->Fire && damage->Fire->activeInHierarchy()) out += " fire";
    return out;
}
}  // namespace

std::string WorldDump() {
    std::string cars;
    // The car radio's track while it plays.
    if (const AudioHandler* handler = AudioHandler::Instance(); handler && handler->RadioSource &&
                                                                handler->RadioSource->isPlaying() && handler->RadioSource->clip())
        cars += "radio \"" + handler->RadioSource->clip()->name() + "\" playing\n";
    for (auto* car : engine::Object::FindObjectsOfType<EnterExitCar>())
        cars += "car \"" + car->gameObject()->name() + "\" " + Pose(car->transform()) +
                (car->IsDriverIn ? " driven" : " parked") + Damage(car->gameObject()) + "\n";
    // A wreck needs both the exploded flag and a visible destroyed body. Its pose is that of the
    // damage handler, not of the destroyed body.
    for (auto* damage : engine::Object::FindObjectsOfType<CarDamageHandler>())
        if (damage->isExplode && damage->DestroyedCar && damage->DestroyedCar->activeInHierarchy())
            cars += "wreck " + Pose(damage->transform()) + "\n";
    cars += CityDump();
    // The word follows whether the driver component is enabled, not the car's speed, so an enabled
    // driver waiting in place still reads as driving.
    for (auto* driver : engine::Object::FindObjectsOfType<engine::StreetCarDriver>())
        cars += "street car \"" + driver->gameObject()->name() + "\" " + Pose(driver->transform()) +
                (driver->enabled() ? " driving" : " stopped") + "\n";
    auto* character = CharacterController::CharacterController::LocalPlayerCharacter.get();
    if (!character) return cars;
    const engine::GameObject* go = character->gameObject();
    // Being in a car is tested first, so a character whose object is inactive while it rides reads
    // "in a car" and not "hidden".
    std::string out = "player \"" + go->name() + "\" " + Pose(go->transform()) +
                      (character->IsInCar ? " in a car"
                       : go->activeSelf() ? " on foot"
                                          : " hidden") +
                      "\n";
    std::string parts;
    ShownParts(go->transform(), parts);
    // This line is written even when no part is shown; it then holds just the word "look".
    out += "look" + parts + "\n";
    // The state and pose of the character camera while it is the one on screen.
    if (const MainUI* ui = MainUI::Instance(); ui && ui->CharacterCamera && ui->CharacterCamera->isActiveAndEnabled())
        out += "camera \"" + ui->CharacterCamera->currentStateName() + "\" " + Pose(ui->CharacterCamera->transform()) + "\n";
    // The weapon in hand (the inventory's equipped object, once its equip delay has passed).
    if (auto* items = character->itemManager.get(); items && items->equippedObject())
        if (const auto* item = items->GetItem(items->CurrentItemId)) out += "holding \"" + item->name + "\"\n";
    // The character's own sound source: its last footstep.
    if (const engine::AudioSource* sound = character->SfxSource.get(); sound && sound->clip())
        out += "sound \"" + sound->clip()->name() + "\"\n";
    // A blow under way, and shots in flight.
    if (auto* controller = character->TPController.get(); controller && controller->IsAnimatorTag("Attack"))
        out += "attacking\n";
    // Projectiles are counted rather than listed, and a count of zero writes no line.
    if (const size_t flying = engine::Object::FindObjectsOfType<engine::character::ProjectileControl>().size())
        out += "projectiles " + std::to_string(flying) + "\n";
    return out + cars + PoliceDump();
}

}  // namespace ZQ::Scenes
