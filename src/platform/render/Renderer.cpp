/*
 * Manages a renderer's material slots and decides whether cameras can see it. Slots point at
 * shared materials until material() or materials() swaps in private copies through InstanceOf, and
 * instances_ owns those copies. The visibility tests check the enabled state and the layer, then
 * compare the camera's frustum with the box from bounds(), which brings the subclass's local box
 * into world space.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GeometryUtility.h"

namespace engine {

// Slots that held one of the other renderer's private copies get a new copy here, since the other
// renderer destroys its own; slots with shared materials keep pointing at them.
Renderer::Renderer(const Renderer& other) : Behaviour(other), slots_(other.slots_) {
    for (auto& slot : slots_) {
        auto owned = std::find_if(other.instances_.begin(), other.instances_.end(),
                                  [&](const auto& instance) { return instance.get() == slot.get(); });
        if (owned == other.instances_.end()) continue;
        instances_.push_back(std::make_unique<Material>(**owned));
        slot = instances_.back().get();
    }
}

std::vector<Material*> Renderer::sharedMaterials() const {
    std::vector<Material*> out;
    out.reserve(slots_.size());
    for (const auto& slot : slots_) out.push_back(slot.get());
    return out;
}

void Renderer::set_sharedMaterials(const std::vector<Material*>& materials) {
    slots_.assign(materials.begin(), materials.end());
}

Material* Renderer::sharedMaterial() const { return slots_.empty() ? nullptr : slots_.front().get(); }

void Renderer::set_sharedMaterial(Material* material) {
    if (slots_.empty()) slots_.emplace_back();
    slots_.front() = material;
}

// The slot must exist. One already holding a private copy is returned as is, so repeated calls
// don't copy again; replaced copies stay in instances_ until the renderer is destroyed.
Material* Renderer::InstanceOf(size_t slot) {
    Material* shared = slots_[slot].get();
    if (!shared) return nullptr;
    for (const auto& instance : instances_)
        if (instance.get() == shared) return shared;
    auto copy = std::make_unique<Material>(*shared);
    copy->set_name(shared->name() + " (Instance)");
    slots_[slot] = copy.get();
    instances_.push_back(std::move(copy));
    return slots_[slot].get();
}

Material* Renderer::material() { return slots_.empty() ? nullptr : InstanceOf(0); }

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    for (size_t i = 0; i < slots_.size(); ++i) out.push_back(InstanceOf(i));
    return out;
}

Bounds Renderer::bounds() const {
    const Bounds local = LocalBounds();
    if (BoundsInWorldSpace()) return local;
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    Bounds world(toWorld.MultiplyPoint3x4(local.center), Vector3::zero());
    const Vector3 e = local.extents;
    // The three bits of corner pick the signs: 5 is binary 101, giving +x, -y, +z. All eight
    // corners are needed because a rotated box reaches further: extents of 1 turned 45 degrees
    // about z reach about 1.41 in x and y.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 offset((corner & 1) ? e.x : -e.x, (corner & 2) ? e.y : -e.y, (corner & 4) ? e.z : -e.z);
        world.Encapsulate(toWorld.MultiplyPoint3x4(local.center + offset));
    }
    return world;
}

bool Renderer::IsVisibleFrom(const Camera* camera) const {
    if (!camera || !camera->isActiveAndEnabled() || !isActiveAndEnabled()) return false;
    if ((camera->cullingMask & (1 << gameObject()->layer())) == 0) return false;
    return GeometryUtility::TestPlanesAABB(camera->FrustumPlanes(), bounds());
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    const Bounds box = bounds();
    const int layerBit = 1 << gameObject()->layer();
    for (const Camera* camera : Camera::allCameras())
        if ((camera->cullingMask & layerBit) != 0 && GeometryUtility::TestPlanesAABB(camera->FrustumPlanes(), box))
            return true;
    return false;
}

}  // namespace engine
