#pragma once
// Triangles of the shapes a collider stands for (drawn where a renderer has no mesh) and of
// a mesh's sub-mesh, appended to a frame's scene arrays in the object's own space. Each
// returns the first index it wrote; the count is the growth of sceneIndices.
#include "platform/math/Vector3.h"
#include "platform/window/DrawList.h"

namespace engine {
class Mesh;
}

namespace engine::window {

class ShapeMesh {
public:
    static int AppendBox(FrameDrawList& out, Vector3 center, Vector3 size);
    static int AppendSphere(FrameDrawList& out, Vector3 center, float radius);
    // Along local axis 0 (x), 1 (y) or 2 (z); height counts both caps.
    static int AppendCapsule(FrameDrawList& out, Vector3 center, float radius, float height, int axis);
    static int AppendCylinder(FrameDrawList& out, Vector3 center, float radius, float height, int axis);
    static int AppendMesh(FrameDrawList& out, const Mesh& mesh, int subMesh);
};

}  // namespace engine::window
