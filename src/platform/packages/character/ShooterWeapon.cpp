/*
 * Turns one shot into events, sound and launched projectiles, and keeps the clip count. Both
 * ShootEffect overloads set the sender and end in HandleShotEffect, which raises the events, plays
 * the fire clip, spawns the projectiles and hands each one to the ShootBullet coroutine for its
 * push. Only the overload that takes an aim point uses up a round. ReloadEffect and
 * EmptyClipEffect give sound and events and leave the count alone.
 */
#include "platform/packages/character/ShooterWeapon.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/packages/character/ProjectileControl.h"
#include "platform/physics/Rigidbody.h"

namespace engine::character {

int ShooterWeapon::ammoCount() const {
    if (!item) return Ammo;
    const ItemAttribute* a = item->GetItemAttribute("AmmoCount");
    // An item without the attribute counts as an empty clip; Ammo is not used in its place, and
    // AddAmmo then changes nothing.
    return a ? a->value : 0;
}

void ShooterWeapon::AddAmmo(int value) {
    if (!item) {
        Ammo += value;
        return;
    }
    if (ItemAttribute* a = item->GetItemAttribute("AmmoCount")) a->value += value;
}

void ShooterWeapon::SetScopeZoom(float value) {
    // A larger zoom narrows the view: 0 gives 61 degrees and 60 gives 1 degree, the narrowest the
    // clamp lets through.
    if (Camera* camera = zoomScopeCamera.get()) camera->fieldOfView = Mathf::Clamp(61.0f - value, 1.0f, 179.0f);
}

void ShooterWeapon::SetActiveScope(bool value) {
    // Setting the same value again returns here, so the scope events are raised on a change and
    // not on each call.
    if (usingScope == value) return;
    usingScope = value;
    if (value) onEnableScope.Invoke();
    else onDisableScope.Invoke();
}

void ShooterWeapon::SetScopeLookTarget(Vector3 point) {
    if (Camera* camera = zoomScopeCamera.get()) camera->transform()->LookAt(point);
}

void ShooterWeapon::SwapWeaponPosition() {
    Transform* locator = FemaleRootLocator.get();
    Transform* model = WeaponRoot.get();
    if (!locator || !model) return;
    model->SetPositionAndRotation(locator->position(), locator->rotation());
    model->set_localScale(locator->localScale());
}

void ShooterWeapon::OnEquip(Item* equippedItem) {
    SetScopeZoom(scopeZoom);
    EquipmentBase::OnEquip(equippedItem);
}

void ShooterWeapon::OnUnEquip(Item* unequippedItem) { EquipmentBase::OnUnEquip(unequippedItem); }

void ShooterWeapon::ShootEffect(Transform* shooter) {
    Transform* from = muzzle.get() ? muzzle.get() : transform();
    sender = shooter ? shooter : transform();
    // Only the direction of this point counts: HandleShotEffect subtracts the start position and
    // later drops the length.
    HandleShotEffect(from->position() + from->forward() * 100.0f);
}

void ShooterWeapon::ShootEffect(Vector3 aimPosition, Transform* shooter) {
    // The round is taken before HandleShotEffect raises onChange, so listeners read the new count.
    AddAmmo(-1);
    sender = shooter ? shooter : transform();
    HandleShotEffect(aimPosition);
}

void ShooterWeapon::StopSound() {
    if (AudioSource* s = source.get()) s->Stop();
}

void ShooterWeapon::ReloadEffect() {
    StopSound();
    if (AudioSource* s = source.get(); s && reloadClip.get()) s->PlayOneShot(reloadClip.get());
    // Brings back the object that HandleShotEffect hides with each shot.
    if (projectileToHide.get()) StartCoroutine(ActiveHiddenProjectile(projectileToHideDelay));
    onReload.Invoke();
    onChange.Invoke();
}

void ShooterWeapon::EmptyClipEffect() {
    StopSound();
    if (AudioSource* s = source.get(); s && emptyClip.get()) s->PlayOneShot(emptyClip.get());
    onEmptyClip.Invoke();
}

Coroutine ShooterWeapon::ActiveHiddenProjectile(float time) {
    co_await WaitForSeconds{time};
    // The reference is read after the wait, as the object may be destroyed in the meantime.
    if (GameObject* hidden = projectileToHide.get()) hidden->SetActive(true);
}

Vector3 ShooterWeapon::DispersionPoint() const { return Random::insideUnitSphere(); }

Vector3 ShooterWeapon::Dispersion(Vector3 aim, float distance, float variance) {
    aim = aim.normalized();
    Vector3 point = DispersionPoint();
    for (int draw = 1; draw < kMaxDispersionDraws && (point == aim || point == -aim); ++draw) point = DispersionPoint();
    if (point == aim || point == -aim) point = std::abs(aim.y) < 0.9f ? Vector3::up() : Vector3::right();
    // The cross product is at right angles to the aim and at most 1 long, so variance bounds the
    // sideways turn. With distance 50 and variance 2 a pellet leaves the aim by at most about 2.3
    // degrees.
    const Vector3 perpendicular = Vector3::Cross(aim, point);
    return aim * distance + perpendicular * Random::Range(0.0f, variance);
}

void ShooterWeapon::HandleShotEffect(Vector3 aimPosition) {
    onShot.Invoke();
    onChange.Invoke();
    if (AudioSource* s = source.get()) {
        s->Stop();
        s->set_clip(fireClip.get());
        if (fireClip.get()) s->Play();
    }
    if (GameObject* hidden = projectileToHide.get()) hidden->SetActive(false);
    // Events and sound have already happened, so a weapon without projectiles still fires visibly.
    // This return also keeps ShootBullet from dividing by zero.
    if (projectilesPerShot <= 0) return;
    GameObject* bulletTemplate = projectile.empty() ? nullptr : Resources::Load<GameObject>(projectile);
    if (!bulletTemplate) return;
    Transform* from = muzzle.get() ? muzzle.get() : transform();
    const Vector3 dir = aimPosition - from->position();
    for (int i = 0; i < projectilesPerShot; ++i) {
        Vector3 launch = dir;
        Quaternion rotation = Quaternion::LookRotation(dir);
        if (projectilesPerShot > 1) {
            // With several projectiles each draws its own direction; a single one goes straight
            // along the aim.
            rotation = Quaternion::LookRotation(Dispersion(dir.normalized(), DropOffEnd, dispersion));
            launch = rotation * Vector3::forward();
        }
        GameObject* bullet = Object::Instantiate(bulletTemplate, from->position(), rotation);
        if (auto* control = bullet->GetComponent<ProjectileControl>()) {
            control->shooterTransform = root;
            control->ignoreTags = ignoreTags;
            control->hitLayer = hitLayer;
            control->damage.sender = sender;
            control->startPosition = bullet->transform()->position();
            control->damage.damageValue = Damage;
            control->damageByDistance = damageByDistance;
            control->DropOffStart = DropOffStart;
            control->DropOffEnd = DropOffEnd;
        }
        StartCoroutine(ShootBullet(Ref<GameObject>(bullet), launch));
    }
}

Coroutine ShooterWeapon::ShootBullet(Ref<GameObject> bullet, Vector3 dir) {
    co_await WaitForSeconds{0.01f};
    GameObject* go = bullet.get();
    Rigidbody* body = go ? go->GetComponent<Rigidbody>() : nullptr;
    if (!body) co_return;  // gone before launch: nothing to do
    // The pellets share the template's mass: with 8 of them each weighs an eighth. VelocityChange
    // ignores mass, so the launch speed stays at velocity.
    body->set_mass(body->mass() / static_cast<float>(projectilesPerShot));
    body->AddForce(dir.normalized() * velocity, ForceMode::VelocityChange);
}

}  // namespace engine::character
