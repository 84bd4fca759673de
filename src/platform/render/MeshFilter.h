#pragma once
// MeshFilter: the mesh its object's MeshRenderer draws. sharedMesh is the mesh as assigned
// (shared with every filter that uses it); mesh() gives this filter its own copy on first use,
// which then becomes its sharedMesh as well.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other);

    Mesh* sharedMesh() const { return sharedMesh_.get(); }
    void set_sharedMesh(Mesh* mesh) { sharedMesh_ = mesh; }
    Mesh* mesh();
    void set_mesh(Mesh* mesh) { sharedMesh_ = mesh; }

private:
    Ref<Mesh> sharedMesh_;
    std::unique_ptr<Mesh> instance_;
};

}  // namespace engine
