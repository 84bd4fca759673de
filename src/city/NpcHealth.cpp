/*
 * Turns shots and car strikes into damage, one death and a later reset. Shots enter through
 * TakeDamage, which spends armour first and ends in Die; cars enter through the collision
 * callbacks and HitByCar, which goes straight to Death. Both routes set Dead once the death has
 * been started, and that flag bars further hits until ResetNPC, run by a timer, clears it and
 * deactivates the object. A civilian's movement is steered from here by writing the state and
 * semaphore flags of its Passersby.
 */
#include "city/NpcHealth.h"

#include "city/CityPickups.h"
#include "city/CrimeManager.h"
#include "city/MovePath.h"
#include "city/Passersby.h"
#include "city/Unit.h"
#include "shops/achievements/AchievementsRuntime.h"
#include "core/contracts/GameLoaderState.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/sdk/Analytics.h"

using namespace engine;

namespace {
bool FinishedStory() { return PlayerDataManager::Data && PlayerDataManager::Data->Progress.FinishedFirstCinematics; }

// The two records are independent: with no active crime manager the kill adds no crime, yet the
// analytics event is still logged.
void Report(const char* crime, const char* event) {
    // A crime manager that is hidden (or not in the scene) takes no report.
    if (auto* crimes = Tolvek::PoliceSystem::CrimeManager::Instance(); crimes && crimes->isActiveAndEnabled())
        crimes->CommittedACrime(crime);
    Analytics::LogEvent(event);
}
}  // namespace

void NpcHealth::Awake() {
    audioSource = GetComponent<AudioSource>();
    animator = GetComponent<Animator>();
    path = GetComponent<MovePath>();
    passer = GetComponent<Passersby>();
    // Police and childless characters leave here with the ragdoll lists unfilled, though their
    // component references are set. For the rest, the first child is taken as the ragdoll's root.
    if (npcType == NpcType::Police || transform()->childCount() == 0) return;
    Transform* ragdoll = transform()->GetChild(0);
    Rigidbodys.clear();
    Colliders.clear();
    for (Rigidbody* body : ragdoll->GetComponentsInChildren<Rigidbody>(true)) Rigidbodys.emplace_back(body);
    for (Collider* collider : ragdoll->GetComponentsInChildren<Collider>(true)) Colliders.emplace_back(collider);
}

void NpcHealth::Start() {
    health = MaxHealth;
    armor = MaxArmor;
}

void NpcHealth::OnEnable() {
    health = MaxHealth;
    if (npcType != NpcType::Police) return;
    auto* crimes = Tolvek::PoliceSystem::CrimeManager::Instance();
    if (crimes && crimes->PlayerCriminalHistory) health *= crimes->PlayerCriminalHistory->WantedLevel;
}

// Armour absorbs up to its own value but wears by 1 per hit, however much it stopped. With armour
// 100 a hit of 30 passes 0 and leaves 99; with armour 10 the same hit passes 20 and leaves 9.
int NpcHealth::DamageAfterBlock(int damageValue) {
    if (armor <= 0) return damageValue;
    const int blocked = Mathf::Clamp(armor, 0, damageValue);
    armor -= 1;
    return damageValue - blocked;
}

void NpcHealth::TakeDamage(const character::Damage& damage) {
    if (Dead) return;
    const int points = DamageAfterBlock(damage.damageValue);
    health -= points;
    // Counts the points that got past the armour, so a fully blocked hit adds 0.
    AchievementsRuntime::Increment("deal_damage", points);
    if (health <= 0) {
        Die();
        Dead = true;
        if (npcAudioSource && deathsound) {
            // On the character's own source this takes the place of the death sequence's one-shot:
            // the death sounds once, in a reused character's next life too.
            npcAudioSource->Stop();
            npcAudioSource->set_clip(deathsound.get());
            npcAudioSource->Play();
        }
        // A walk timer from an earlier hit can run up to 8 s, longer than the 4 s to the reset;
        // left pending, it could break into the next life.
        if (npcType == NpcType::Civilian) CancelInvoke(&NpcHealth::MakePlayerWalkAfterRunaway);
        return;
    }
    if (animator) animator->SetTrigger("GotHit");
    SetPlayerState("", false, AnimationState::Run);
    if (npcType == NpcType::Civilian) Invoke(&NpcHealth::MakePlayerWalkAfterRunaway, Random::Range(5.0f, 8.0f));
}

// An officer's killing is reported here and not in Death, so a car running one down reports
// nothing; civilians are reported in Death and count either way.
void NpcHealth::Die() {
    if (!ZQ::GameLoaderState::StartWithCinematics && npcType == NpcType::Police)
        Report("ShotOrKilledPolice", "killed_police_officer");
    Death();
}

Collider* NpcHealth::OwnCollider() const { return GetComponent<Collider>(); }

// Tests neither health nor Dead, so callers must run it once per life: a second call could drop
// another pickup and report again.
void NpcHealth::Death() {
    Collider* own = OwnCollider();
    if (!FinishedStory() && own) own->set_enabled(false);
    if (audioSource && deathsound && !audioSource->isPlaying()) {
        audioSource->Stop();
        audioSource->PlayOneShot(deathsound.get());
    }
    const Vector3 at = transform()->position();
    switch (npcType) {
        case NpcType::Civilian:
            if (passer) passer->set_enabled(false);
            if (path) path->set_enabled(false);
            // The body stays where it fell: a flight under way ends, and later shots move it no more.
            if (auto* unit = GetComponent<Unit>()) unit->set_enabled(false);
            if (Random::Range(0, 4) % 2 == 0) CityPickups::InstantiateCollectableMoney(at);
            break;
        case NpcType::Police: CityPickups::InstantiateCollectablePistol(at); break;
        case NpcType::GangMember:
            // A gang member leaves before the report and the reset timer, and drops nothing.
            if (animator) animator->SetTrigger("Death");
            return;
    }
    if (own) own->set_isTrigger(false);
    if (animator) animator->SetTrigger("Death");
    if (npcType == NpcType::Civilian) Report("ShotOrKilledCivilian", "killed_civilian");
    Invoke(&NpcHealth::ResetNPC, ResetAfter);
}

// The animator is enabled before its triggers are touched, and deactivation comes last, so the
// object is ready when its next activation passes through OnEnable.
void NpcHealth::ResetNPC() {
    Dead = false;
    health = MaxHealth;
    armor = MaxArmor;
    if (animator) animator->set_enabled(true);
    if (npcType == NpcType::Civilian) DisableRagdoll(false, false);
    if (animator) {
        // Clears a Death trigger that no transition has used up, which could otherwise play the
        // death again.
        animator->ResetTrigger("Death");
        animator->SetTrigger("CancelDeath");
    }
    if (npcType == NpcType::Civilian) {
        SetPlayerState("", false, AnimationState::Walk);
        if (passer) passer->set_enabled(true);
        if (path) path->set_enabled(true);
        if (auto* unit = GetComponent<Unit>()) unit->set_enabled(true);
    }
    gameObject()->SetActive(false);
}

bool NpcHealth::ReadyToActivate(Transform* sourceObj, Transform* targetObj, float distance) const {
    return sourceObj && targetObj && Vector3::Distance(sourceObj->position(), targetObj->position()) <= distance;
}

void NpcHealth::OnCollisionEnter(const Collision& collision) {
    HitByCar(collision.collider ? collision.collider->gameObject() : nullptr, collision.rigidbody);
}

void NpcHealth::OnTriggerEnter(Collider* other) {
    // Only a car's body runs a pedestrian down, not the zones round it (a police car's detector).
    if (!other || other->isTrigger()) return;
    HitByCar(other->gameObject(), other->attachedRigidbody());
}

// The tag may sit on the collider's own object or on the one carrying the rigidbody, so both are
// tried. The Dead test keeps several contacts with one car from killing twice.
void NpcHealth::HitByCar(GameObject* other, Rigidbody* body) {
    if (!other || Dead) return;
    GameObject* car = body ? body->gameObject() : other;
    if (!other->CompareTag("Car") && !car->CompareTag("Car")) return;
    const float speed = body ? body->velocity().magnitude() : 0.0f;
    // Speed counts as 0 without a rigidbody, so such a car, like one at 0.5 or slower, does not
    // kill.
    if (!(speed > 0.5f)) return;
    Debug::Log("Dead", this);
    Death();
    // Run down counts as dead until the reset, as a shot does.
    Dead = true;
}

void NpcHealth::SetPlayerState(const std::string& animationName, bool isTrigger, AnimationState state) {
    if (isTrigger) {
        if (animator) animator->SetTrigger(animationName);
        return;
    }
    if (npcType != NpcType::Civilian || !passer) return;
    passer->animationState = state;
    // Passersby forces Run while both flags are set, so they must be cleared along with the change
    // to Walk or its next update would run again.
    passer->insideSemaphore = passer->redSemaphore = state == AnimationState::Run;
}

void NpcHealth::MakePlayerWalkAfterRunaway() { SetPlayerState("Walk", false, AnimationState::Walk); }

// Passing true hands the body to the ragdoll: the bones move by physics with their colliders on,
// while the root's colliders go off and its body turns kinematic. Passing false, as ResetNPC does,
// is the reverse. An optimizationCall leaves the root's capsule and box alone.
void NpcHealth::DisableRagdoll(bool active, bool optimizationCall) {
    if (!optimizationCall) {
        if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->set_enabled(!active);
        if (auto* box = GetComponent<BoxCollider>()) box->set_enabled(!active);
    }
    for (const auto& body : Rigidbodys)
        if (body) body->set_isKinematic(!active);
    for (const auto& collider : Colliders)
        if (collider) collider->set_enabled(active);
    if (auto* body = GetComponent<Rigidbody>()) body->set_isKinematic(active);
}
