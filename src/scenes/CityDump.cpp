/*
 * Writes the current state of the city as plain text: traffic, props, pedestrians, pickups and
 * crime points. It reads live objects and changes none of them. Each section counts and describes
 * its objects in one pass, collecting the detail lines in a separate string, because the summary
 * line with the totals has to come before them. The small helpers format numbers, looks and
 * sounds, and return an empty string where there is nothing to tell.
 */
#include "scenes/CityDump.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "city/NpcHealth.h"
#include "city/Passersby.h"
#include "city/PlayerCriminalHistory.h"
#include "city/PlayerPedsSpawner.h"
#include "city/Unit.h"
#include "city/traffic/TrafficCar.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "scenes/CityProps.h"

namespace ZQ::Scenes {
namespace {
// Rounds to the nearest whole number, halves away from zero: 2.5 gives "3" and -2.5 gives "-3". A
// plain cast would cut towards zero instead.
std::string Whole(float v) { return std::to_string(static_cast<int>(std::lround(v))); }
std::string Tenths(float v) {
    char text[32];
    // A number too long for the buffer is cut short by snprintf rather than written past its end.
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}
// What the pedestrian looks like, which stays the same through every reuse: the parts shown.
std::string Look(const NPCPedBase& ped) {
    std::string look;
    for (const auto* part : ped.GetComponentsInChildren<engine::SkinnedMeshRenderer>())
        look += (look.empty() ? "" : "+") + part->gameObject()->name();
    return look;
}
// What a character's own source sounds now, by clip name (its death): nothing when silent.
std::string Voice(const engine::AudioSource* source) {
    std::string names;
    // The first name brings the opening text and later ones a plus sign, so two clips read as
    // sound "a+b". A null source is treated as an empty list.
    for (const engine::AudioClip* clip : source ? source->sounding() : std::vector<const engine::AudioClip*>{})
        names += (names.empty() ? " sound \"" : "+") + clip->name();
    return names.empty() ? names : names + "\"";
}
// The pitch of a traffic car's engine loop while it runs.
std::string Engine(const TrafficCar& car) {
    const engine::AudioSource* sound = car.engineIdleSound.get();
    return sound && sound->isPlaying() ? " engine pitch " + Tenths(sound->pitch) : std::string();
}
}  // namespace

std::string CityDump() {
    int driving = 0, stuck = 0, stopped = 0, hidden = 0;
    std::string cars;
    // The argument true includes inactive cars, which the loop needs in order to count the hidden
    // ones. They add to that total but get no line of their own.
    for (TrafficCar* car : engine::Object::FindObjectsOfType<TrafficCar>(true)) {
        if (!car->gameObject()->activeInHierarchy()) {
            ++hidden;
            continue;
        }
        const engine::Vector3 p = car->transform()->position();
        cars += "traffic car \"" + car->gameObject()->name() + "\" at (" + Whole(p.x) + ", " + Whole(p.z) + ") " +
                Whole(car->speed) + " km/h" + Engine(*car) + "\n";
        // The order decides the group: a car with isStop set counts as stopped however long it has
        // stood. Otherwise it is stuck only above 10, so exactly 10 still counts as driving.
        if (car->isStop) ++stopped;
        else if (car->timeStoped > 10.0f) ++stuck;
        else ++driving;
    }
    std::string out = "traffic " + std::to_string(driving) + " driving, " + std::to_string(stuck) + " stuck, " +
                      std::to_string(stopped) + " stopped, " + std::to_string(hidden) + " hidden\n" + cars;
    out += PropsDump();
    // Without a pool the report ends here, so the pickups and crime points are left out as well.
    if (!PlayerPedsSpawner::PedsPool) return out;
    int walking = 0, fleeing = 0, dead = 0;
    std::string peds;
    // Each out on the streets with its place in the pool, which stays with it as it comes and goes.
    const auto& pool = PlayerPedsSpawner::PedsPool->PooledObjects;
    for (size_t slot = 0; slot < pool.size(); ++slot) {
        NPCPedBase* ped = pool[slot].get();
        // Skipped entries still use up their slot number: if slots 0 and 2 are out, the lines say
        // 0 and 2, not 0 and 1.
        if (!ped || !ped->gameObject()->activeSelf()) continue;
        const bool isDead = ped->npcHealth && ped->npcHealth->Dead;
        const auto* unit = ped->GetComponent<Unit>();
        // Death outranks fleeing, so each listed pedestrian falls into exactly one of the three
        // counts.
        const bool isFleeing = !isDead && unit && unit->IsFleeing();
        // The conditional yields the counter itself, not a copy, so the increment reaches the
        // chosen total.
        ++(isDead ? dead : isFleeing ? fleeing : walking);
        const engine::Vector3 p = ped->transform()->position();
        const auto* animator = ped->GetComponent<engine::Animator>();
        peds +=
            "pedestrian " + std::to_string(slot) + " " + Look(*ped) + " at (" + Tenths(p.x) + ", " + Tenths(p.z) + ") " +
            (animator ? "playing \"" + animator->GetCurrentAnimatorStateInfo(0).name + "\"" : std::string("still")) +
            (isFleeing ? " fleeing" : "") + (isDead ? " dead" : "") +
            Voice(ped->npcHealth ? ped->npcHealth->audioSource.get() : nullptr) + "\n";
    }
    std::string pickups;
    int money = 0;
    for (engine::Transform* t : engine::Object::FindObjectsOfType<engine::Transform>()) {
        const std::string& name = t->gameObject()->name();
        // rfind with position 0 can match only at the start, which makes this a prefix test:
        // "Money (2)" passes and "BigMoney" does not. Pistols are listed below but not counted as
        // money.
        if (name.rfind("Money", 0) != 0 && name.rfind("Pistol", 0) != 0) continue;
        money += name.rfind("Money", 0) == 0 ? 1 : 0;
        const engine::Vector3 p = t->position();
        pickups += "pickup \"" + name + "\" at (" + Tenths(p.x) + ", " + Tenths(p.y) + ", " + Tenths(p.z) + ")\n";
    }
    const auto* record = engine::Object::FindObjectOfType<Tolvek::PoliceSystem::PlayerCriminalHistory>();
    out += "pedestrians " + std::to_string(walking) + " walking, " + std::to_string(fleeing) + " fleeing, " +
           std::to_string(dead) + " dead, " + std::to_string(PlayerPedsSpawner::PedsPool->PooledObjectsCount()) +
           " in the pool\n" + peds;
    // With no criminal record in the scene the points are reported as 0.
    out += "pickups " + std::to_string(money) + " money; crime points " +
           std::to_string(record ? record->CrimePoints : 0) + "\n" + pickups;
    return out;
}

}  // namespace ZQ::Scenes
