/*
 * Writes the current police state as lines of text: the local player's record, the car pool, the
 * active cars with their officers, the meters and the racer. It reads scene objects and changes
 * none of them. Without a spawner the result is empty, even if meters or a racer exist; other
 * missing objects just drop their own lines or values.
 */
#include "scenes/PoliceDump.h"

#include <cstdio>

#include "city/CrimeStarsUI.h"
#include "city/PlayerCriminalHistory.h"
#include "city/PoliceCarSpawner.h"
#include "city/PoliceMeter.h"
#include "city/PoliceOfficerAI.h"
#include "city/VDM_RacerAI.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/ui/Image.h"
#include "player/character/CharacterController.h"

namespace ZQ::Scenes {
namespace {
using namespace Tolvek::PoliceSystem;

// Text beyond 127 characters is cut off. All values travel as doubles, so a format may use only
// floating-point conversions, at most four; unused arguments are ignored.
std::string Format(const char* format, double a, double b = 0, double c = 0, double d = 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

std::string Pose(const engine::Transform* t) {
    const engine::Vector3 p = t->position();
    return Format("at (%.2f, %.2f, %.2f) facing %.2f", p.x, p.y, p.z, t->eulerAngles().y);
}

// The order of the tests is a ranking: a car with both Arrest and IsOfficersOut set reads
// "arresting".
const char* State(const PoliceChaser& car) {
    if (car.Arrest) return "arresting";
    if (car.IsOfficersOut) return "officer-out";
    return car.CanDrive ? "chasing" : "stopping";
}
// Without a health component the text is empty, and the officer's line ends after the bullets.
std::string OfficerHealth(const PoliceOfficerAI& officer) {
    const NpcHealth* health = officer.npcHealth.get();
    if (!health) return {};
    return " health " + std::to_string(health->health) + (health->Dead ? " dead" : "");
}
}  // namespace

std::string PoliceDump() {
    PoliceCarSpawner* pool = PoliceCarSpawner::Instance();
    if (!pool) return {};
    std::string out;
    if (auto* character = CharacterController::CharacterController::LocalPlayerCharacter.get()) {
        const auto* record = character->GetComponent<PlayerCriminalHistory>();
        const auto* body = character->TPController.get();
        // Counts stars by their own active flag, so a lit star counts even while a parent object
        // is hidden.
        int stars = 0;
        if (const auto* ui = engine::Object::FindObjectOfType<CrimeStarsUI>())
            for (const auto& star : ui->Stars) stars += star && star->gameObject()->activeSelf() ? 1 : 0;
        out += "wanted level " + std::to_string(record ? record->WantedLevel : 0) + " stars " + std::to_string(stars) +
               Format(" health %.0f\n", body ? body->currentHealth : 0.0);
    }
    out += "police pool " + std::to_string(pool->GetActiveCount()) + " out of " +
           std::to_string(pool->pooledCars.size()) + "\n";
    for (const auto& car : pool->ActiveCars) {
        if (!car) continue;
        out += "police car \"" + car->gameObject()->name() + "\" " + Pose(car->transform()) + " " + State(*car) +
               Format(" %.1f m\n", car->Distance);
        // Officers inactive in the hierarchy are left out, so a car can be listed with no officer
        // lines.
        for (const auto& officer : car->PoliceOfficers)
            if (officer && officer->gameObject()->activeInHierarchy())
                out += "officer " + Pose(officer->transform()) + " bullets " + std::to_string(officer->bullets) +
                       OfficerHealth(*officer) + "\n";
    }
    if (const auto* meter = engine::Object::FindObjectOfType<PoliceMeter>())
    {
        // A meter gets a line only while its fill is above zero.
        if (meter->imgPoliceMeter && meter->imgPoliceMeter->fillAmount() > 0.0f)
            out += Format("police meter %.2f\n", meter->imgPoliceMeter->fillAmount());
        if (meter->imgBusterMeter && meter->imgBusterMeter->fillAmount() > 0.0f)
            out += Format("busted meter %.2f\n", meter->imgBusterMeter->fillAmount());
    }
    if (const auto* racer = engine::Object::FindObjectOfType<VDM_RacerAI>())
        out += "racer " + Pose(racer->transform()) + " lap " + std::to_string(racer->lap) + " waypoint " +
               std::to_string(racer->currentWaypoint) + "\n";
    return out;
}

}  // namespace ZQ::Scenes
