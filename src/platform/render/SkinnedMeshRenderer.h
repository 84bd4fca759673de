#pragma once
// SkinnedMeshRenderer: draws a mesh bent by a skeleton (characters). Its bounds are localBounds,
// which follow the mesh until set.
#include "platform/core/Ref.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    Mesh* sharedMesh() const { return sharedMesh_.get(); }
    void set_sharedMesh(Mesh* mesh) { sharedMesh_ = mesh; }
    Bounds localBounds() const;
    void set_localBounds(const Bounds& bounds);

protected:
    Bounds LocalBounds() const override { return localBounds(); }

private:
    Ref<Mesh> sharedMesh_;
    Bounds localBounds_;
    bool boundsSet_ = false;
};

}  // namespace engine
