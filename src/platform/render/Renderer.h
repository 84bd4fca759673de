#pragma once
// Renderer: draws its object with materials, one per slot. sharedMaterials are the materials
// as assigned (changing one changes every object that uses it); material() and materials()
// give this renderer its own copies on first use, which then fill its slots. A renderer is
// visible to a camera when it is enabled and active, its layer is in the camera's culling
// mask, and its bounds meet the camera's view.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/render/Material.h"

namespace engine {

class Camera;

class Renderer : public Behaviour {
public:
    Renderer() = default;
    Renderer(const Renderer& other);

    std::vector<Material*> sharedMaterials() const;
    void set_sharedMaterials(const std::vector<Material*>& materials);
    Material* sharedMaterial() const;
    void set_sharedMaterial(Material* material);
    // This renderer's own copy of the first slot's material (null when the slot is empty).
    Material* material();
    void set_material(Material* material) { set_sharedMaterial(material); }
    std::vector<Material*> materials();
    void set_materials(const std::vector<Material*>& materials) { set_sharedMaterials(materials); }

    // World-space box around what is drawn.
    Bounds bounds() const;
    bool isVisible() const;
    bool IsVisibleFrom(const Camera* camera) const;

protected:
    // The box around what is drawn, in the object's own space.
    virtual Bounds LocalBounds() const = 0;
    // Line renderers in world space give their bounds in world space already.
    virtual bool BoundsInWorldSpace() const { return false; }

private:
    Material* InstanceOf(size_t slot);
    std::vector<Ref<Material>> slots_;
    std::vector<std::unique_ptr<Material>> instances_;
};

}  // namespace engine
