/*
 * Prefers a box that was set, even after the mesh changes, then the mesh's box, then a default
 * one.
 */
#include "platform/render/SkinnedMeshRenderer.h"

namespace engine {

Bounds SkinnedMeshRenderer::localBounds() const {
    if (boundsSet_) return localBounds_;
    return sharedMesh_ ? sharedMesh_->bounds() : Bounds();
}

void SkinnedMeshRenderer::set_localBounds(const Bounds& bounds) {
    localBounds_ = bounds;
    boundsSet_ = true;
}

}  // namespace engine
