/*
 * Fills concentric rings, innermost first, with copies of randomly chosen templates, each turned
 * toward a shared look point. Start calls Spawn when spawnOnStart is set, and Spawn can also be
 * called directly. The spawned_ list doubles as the guard against a second crowd, so a call that
 * placed nobody can be repeated.
 */
#include "platform/packages/crowd/StandingCrowdSpawner.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/packages/crowd/IStandingCrowdMember.h"

namespace engine {

void StandingCrowdSpawner::Start() {
    if (spawnOnStart) Spawn();
}

void StandingCrowdSpawner::Spawn() {
    if (!spawned_.empty()) return;
    std::vector<GameObject*> templates;
    for (const Ref<GameObject>& f : figures)
        if (f) templates.push_back(f.get());
    if (templates.empty() || count <= 0) return;
    const Vector3 center = transform()->position();
    const Vector3 look = lookTarget ? lookTarget->position() : center;
    // How many figures stand on a ring of radius r, spacing apart.
    const auto fitsOn = [this](float r) {
        // Rounds down so neighbours are not squeezed below the spacing: radius 4 and spacing 1
        // give 25.13, so 25 places. At least one place keeps the division for the angle valid.
        return std::max(1, static_cast<int>(std::floor(2.0f * Mathf::PI * r / std::max(spacing, 0.1f))));
    };
    float ring = std::max(radius, 0.1f);
    int fits = fitsOn(ring);
    int placedOnRing = 0;
    for (int i = 0; i < count; ++i) {
        if (placedOnRing == fits) {
            ring += std::max(rowSpacing, 0.1f);
            fits = fitsOn(ring);
            placedOnRing = 0;
        }
        const float angle = 2.0f * Mathf::PI * static_cast<float>(placedOnRing) / static_cast<float>(fits);
        ++placedOnRing;
        const Vector3 at = center + Vector3(std::sin(angle), 0.0f, std::cos(angle)) * ring;
        GameObject* figure = templates[static_cast<size_t>(Random::Range(0, static_cast<int>(templates.size())))];
        GameObject* copy = Object::Instantiate(figure, at, Quaternion::identity(), transform());
        copy->SetActive(true);
        bool told = false;
        for (Component* c : copy->GetComponents<Component>()) {
            if (auto* member = dynamic_cast<IStandingCrowdMember*>(c)) {
                member->SetTarget(look);
                told = true;
            }
        }
        // The height difference is dropped so the figure stays upright. A figure standing exactly
        // on the look point has no direction to face and keeps its identity rotation.
        const Vector3 facing(look.x - at.x, 0.0f, look.z - at.z);
        if (!told && facing.sqrMagnitude() > 0.0f) copy->transform()->set_rotation(Quaternion::LookRotation(facing));
        spawned_.push_back(copy);
    }
}

}  // namespace engine
