#pragma once
// Mesh: vertices with normals, texture coordinates and colours, and triangles (index triples)
// in one or more sub-meshes, one per material slot of the renderer that draws it.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

class Mesh final : public Object {
public:
    Mesh() = default;
    Mesh(const Mesh& other) = default;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void set_vertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& normals() const { return normals_; }
    void set_normals(std::vector<Vector3> normals) { normals_ = std::move(normals); }
    const std::vector<Vector2>& uv() const { return uv_; }
    void set_uv(std::vector<Vector2> uv) { uv_ = std::move(uv); }
    const std::vector<Color>& colors() const { return colors_; }
    void set_colors(std::vector<Color> colors) { colors_ = std::move(colors); }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Every sub-mesh's triangles, in sub-mesh order. Setting them makes one sub-mesh.
    std::vector<int> triangles() const;
    void set_triangles(std::vector<int> triangles);
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void set_subMeshCount(int count);
    // False (logged) when an index is outside the vertices or the count is no multiple of 3.
    bool SetTriangles(std::vector<int> triangles, int subMesh);
    std::vector<int> GetTriangles(int subMesh) const;

    Bounds bounds() const { return bounds_; }
    void set_bounds(const Bounds& bounds) { bounds_ = bounds; }
    // Bounds around the vertices; setting vertices recalculates them too.
    void RecalculateBounds();
    // Per-vertex normals from the area-weighted normals of the faces around each vertex.
    void RecalculateNormals();
    void Clear();

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> subMeshes_{{}};
    Bounds bounds_;
};

}  // namespace engine
