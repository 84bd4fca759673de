#include "scenes/CityDump.h"

#include <cmath>

#include "city/NpcHealth.h"
#include "city/Passersby.h"
#include "city/PlayerCriminalHistory.h"
#include "city/PlayerPedsSpawner.h"
#include "city/Unit.h"
#include "city/traffic/TrafficCar.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplates.h"
#include "scenes/CityProps.h"

namespace ZQ::Scenes {
namespace {
std::string Whole(float v) { return std::to_string(static_cast<int>(std::lround(v))); }
}  // namespace

std::string CityDump() {
    int driving = 0, stuck = 0, stopped = 0, hidden = 0;
    std::string cars;
    for (TrafficCar* car : engine::Object::FindObjectsOfType<TrafficCar>(true)) {
        if (!car->gameObject()->activeInHierarchy()) {
            ++hidden;
            continue;
        }
        const engine::Vector3 p = car->transform()->position();
        cars += "traffic car \"" + car->gameObject()->name() + "\" at (" + Whole(p.x) + ", " + Whole(p.z) + ") " +
                Whole(car->speed) + " km/h\n";
        if (car->isStop) ++stopped;
        else if (car->timeStoped > 10.0f) ++stuck;
        else ++driving;
    }
    std::string out = "traffic " + std::to_string(driving) + " driving, " + std::to_string(stuck) + " stuck, " +
                      std::to_string(stopped) + " stopped, " + std::to_string(hidden) + " hidden\n" + cars;
    out += PropsDump();
    if (!PlayerPedsSpawner::PedsPool) return out;
    int walking = 0, fleeing = 0, dead = 0;
    for (NPCPedBase* ped : PlayerPedsSpawner::PedsPool->GetAllActive()) {
        if (ped->npcHealth && ped->npcHealth->Dead) ++dead;
        else if (auto* unit = ped->GetComponent<Unit>(); unit && unit->IsFleeing()) ++fleeing;
        else ++walking;
    }
    int money = 0;
    for (engine::Transform* t : engine::Object::FindObjectsOfType<engine::Transform>())
        money += t->gameObject()->name().rfind("Money", 0) == 0 ? 1 : 0;
    const auto* record = engine::Object::FindObjectOfType<Tolvek::PoliceSystem::PlayerCriminalHistory>();
    out += "pedestrians " + std::to_string(walking) + " walking, " + std::to_string(fleeing) + " fleeing, " +
           std::to_string(dead) + " dead, " + std::to_string(PlayerPedsSpawner::PedsPool->PooledObjectsCount()) +
           " in the pool\n";
    out += "pickups " + std::to_string(money) + " money; crime points " +
           std::to_string(record ? record->CrimePoints : 0) + "\n";
    return out;
}

}  // namespace ZQ::Scenes
