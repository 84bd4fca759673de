/*
 * Samples the physics scene once into a flat array of nodes, then answers lookups from it. Awake
 * works out the cell counts and the layer-to-penalty table first, because CreateGrid reads both.
 * The Node pointers handed out point into that array and hold until it is rebuilt.
 */
#include "city/Grid.h"

#include <bit>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

using namespace engine;

void Grid::Awake() {
    nodeDiameter = nodeRadius * 2.0f;
    gridSizeX = static_cast<int>(std::nearbyint(gridWorldSize.x / nodeDiameter));
    gridSizeY = static_cast<int>(std::nearbyint(gridWorldSize.y / nodeDiameter));
    for (const TerrainType& region : walkableRegions) {
        const auto bits = static_cast<unsigned>(region.terrainMask.value);
        if (bits == 0) continue;  // names no layer
        // Mask 256 has 23 leading zeros, so its penalty is stored under layer 31 - 23 = 8; a later
        // region on the same layer replaces it.
        walkableMask.value |= region.terrainMask.value;
        // The layer of the mask's highest bit (a region names one layer).
        walkableRegionsDictionary[31 - std::countl_zero(bits)] = region.terrainPenalty;
    }
    CreateGrid();
}

void Grid::CreateGrid() {
    grid.clear();
    grid.reserve(static_cast<size_t>(MaxSize()));
    const Vector3 bottomLeft = transform()->position() - Vector3::right() * (gridWorldSize.x / 2.0f) -
                               Vector3::forward() * (gridWorldSize.y / 2.0f);
    // Nodes are appended, so x must stay the outer loop and y the inner one to match the index At
    // computes.
    for (int x = 0; x < gridSizeX; ++x) {
        for (int y = 0; y < gridSizeY; ++y) {
            const Vector3 point = bottomLeft + Vector3::right() * (static_cast<float>(x) * nodeDiameter + nodeRadius) +
                                  Vector3::forward() * (static_cast<float>(y) * nodeDiameter + nodeRadius);
            const bool walkable = !Physics::CheckSphere(point, nodeRadius, unwalkableMask);
            int movementPenalty = 0;
            RaycastHit hit;
            // The ray runs from 50 above the cell's centre to 50 below it; blocked cells and
            // ground without a table entry keep penalty 0.
            if (walkable && Physics::Raycast(point + Vector3::up() * 50.0f, Vector3::down(), hit, 100.0f, walkableMask)) {
                const auto found = walkableRegionsDictionary.find(hit.collider->gameObject()->layer());
                if (found != walkableRegionsDictionary.end()) movementPenalty = found->second;
            }
            grid.emplace_back(walkable, point, x, y, movementPenalty);
        }
    }
}

Node* Grid::NodeFromWorldPoint(Vector3 worldPosition) {
    if (grid.empty()) return nullptr;
    const float percentX = Mathf::Clamp01((worldPosition.x + gridWorldSize.x / 2.0f) / gridWorldSize.x);
    const float percentY = Mathf::Clamp01((worldPosition.z + gridWorldSize.y / 2.0f) / gridWorldSize.y);
    // Scaling by size - 1 keeps the index in range: with width 10 and 10 cells, x = -5 gives 0 and
    // x = 5 gives 9.
    const int x = static_cast<int>(std::nearbyint(percentX * static_cast<float>(gridSizeX - 1)));
    const int y = static_cast<int>(std::nearbyint(percentY * static_cast<float>(gridSizeY - 1)));
    return &At(x, y);
}

std::vector<Node*> Grid::GetNeighbours(const Node& node) {
    std::vector<Node*> neighbours;
    neighbours.reserve(8);
    ForEachNeighbour(node, [&](Node& neighbour) { neighbours.push_back(&neighbour); });
    return neighbours;
}
