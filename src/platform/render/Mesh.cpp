/*
 * Stores vertex data and per-sub-mesh index lists, and derives bounds and normals from them.
 * Indices are checked against the vertices present at the time, so vertices have to be set before
 * triangles.
 */
#include "platform/render/Mesh.h"

#include "platform/core/Debug.h"

namespace engine {

void Mesh::set_vertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    // Overwrites bounds given earlier through set_bounds, so custom bounds must be set after the
    // vertices.
    RecalculateBounds();
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const auto& subMesh : subMeshes_) all.insert(all.end(), subMesh.begin(), subMesh.end());
    return all;
}

void Mesh::set_triangles(std::vector<int> triangles) {
    // The old sub-meshes go before the new indices are checked; if those are refused, one empty
    // sub-mesh remains.
    subMeshes_.assign(1, {});
    SetTriangles(std::move(triangles), 0);
}

// Added sub-meshes start empty, and shrinking drops the last ones with their triangles.
void Mesh::set_subMeshCount(int count) { subMeshes_.resize(static_cast<size_t>(count > 0 ? count : 0)); }

bool Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Debug::LogError("Failed setting triangles. Submesh index is out of bounds.", this);
        return false;
    }
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.",
                        this);
        return false;
    }
    // The checks all come before the store, so a refused call leaves the sub-mesh as it was.
    for (int index : triangles)
        if (index < 0 || index >= vertexCount()) {
            Debug::LogError("Failed setting triangles. Some indices are referencing out of bounds vertices.", this);
            return false;
        }
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(triangles);
    return true;
}

std::vector<int> Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return {};
    return subMeshes_[static_cast<size_t>(subMesh)];
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Bounds bounds(vertices_.front(), Vector3::zero());
    for (const Vector3& v : vertices_) bounds.Encapsulate(v);
    bounds_ = bounds;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size(), Vector3::zero());
    for (const auto& subMesh : subMeshes_)
        for (size_t i = 0; i + 2 < subMesh.size(); i += 3) {
            const auto a = static_cast<size_t>(subMesh[i]);
            const auto b = static_cast<size_t>(subMesh[i + 1]);
            const auto c = static_cast<size_t>(subMesh[i + 2]);
            // Clockwise triangles face the viewer in a left-handed frame.
            const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            // The cross product is left unnormalised, since its length is twice the face's area
            // and gives the weighting: legs of 2 and 3 at a right angle add length 6, legs of 1
            // and 1 add only 1.
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
    for (Vector3& n : normals) n = n.normalized();
    normals_ = std::move(normals);
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    // Leaves one empty sub-mesh, as in a new mesh, so that SetTriangles can fill sub-mesh 0
    // straight away.
    subMeshes_.assign(1, {});
    bounds_ = Bounds();
}

}  // namespace engine
