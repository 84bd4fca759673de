/*
 * Tells a private mesh from a shared one by comparing sharedMesh_ with instance_: when they match,
 * mesh() returns it, otherwise it makes a fresh copy.
 */
#include "platform/render/MeshFilter.h"

namespace engine {

MeshFilter::MeshFilter(const MeshFilter& other) : Component(other), sharedMesh_(other.sharedMesh_) {
    // Without a copy of its own, the new filter would point at a mesh the other filter owns and
    // destroys.
    if (other.instance_ && other.sharedMesh_.get() == other.instance_.get()) {
        instance_ = std::make_unique<Mesh>(*other.instance_);
        sharedMesh_ = instance_.get();
    }
}

Mesh* MeshFilter::mesh() {
    Mesh* shared = sharedMesh_.get();
    if (instance_ && shared == instance_.get()) return shared;
    instance_ = shared ? std::make_unique<Mesh>(*shared) : std::make_unique<Mesh>();
    instance_->set_name((shared ? shared->name() : std::string()) + " Instance");
    sharedMesh_ = instance_.get();
    return instance_.get();
}

}  // namespace engine
