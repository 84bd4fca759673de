#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its object.
#include "platform/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
protected:
    Bounds LocalBounds() const override;
};

}  // namespace engine
