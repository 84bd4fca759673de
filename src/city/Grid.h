#pragma once
// Grid: the square-cell walk grid over part of the city, built once when it wakes: a cell is
// walkable when no collider of unwalkableMask lies within it, and costs the penalty of the
// ground layer under it. The grid is laid out round its own position, but world points are
// mapped to cells as if it stood at the world origin (where the scene places it); points
// outside it map to the nearest edge cell.
#include <unordered_map>
#include <vector>

#include "city/Node.h"
#include "platform/core/LayerMask.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/math/Vector2.h"

// A ground layer and what entering a cell on it costs.
struct TerrainType {
    engine::LayerMask terrainMask;
    int terrainPenalty = 0;
};

class Grid : public engine::MonoBehaviour {
public:
    bool displayGridGizmos = false;
    engine::LayerMask unwalkableMask;
    engine::Vector2 gridWorldSize;
    float nodeRadius = 0.5f;
    std::vector<TerrainType> walkableRegions;

    void Awake() override;

    int MaxSize() const { return gridSizeX * gridSizeY; }
    int GridSizeX() const { return gridSizeX; }
    int GridSizeY() const { return gridSizeY; }
    Node* NodeFromWorldPoint(engine::Vector3 worldPosition);
    // Up to 8 neighbours, (dx, dy) from (-1, -1) to (1, 1) with dx outer.
    std::vector<Node*> GetNeighbours(const Node& node);
    // The same neighbours in the same order, handed to visit one by one.
    template <class F>
    void ForEachNeighbour(const Node& node, F&& visit) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = node.gridX + dx;
            if (x < 0 || x >= gridSizeX) continue;
            for (int dy = -1; dy <= 1; ++dy) {
                const int y = node.gridY + dy;
                if ((dx == 0 && dy == 0) || y < 0 || y >= gridSizeY) continue;
                visit(At(x, y));
            }
        }
    }
    Node& At(int x, int y) { return grid[static_cast<size_t>(x * gridSizeY + y)]; }

private:
    void CreateGrid();

    std::unordered_map<int, int> walkableRegionsDictionary;
    engine::LayerMask walkableMask;
    std::vector<Node> grid;  // [x, y] at x * gridSizeY + y
    float nodeDiameter = 0.0f;
    int gridSizeX = 0;
    int gridSizeY = 0;
};
