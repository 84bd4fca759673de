#pragma once
// Node: one square cell of the walk grid, with the state a search leaves in it (costs, the
// predecessor on the best known route, the slot in the open set).
#include "city/IHeapItem.h"
#include "platform/math/Vector3.h"

class Node final : public IHeapItem<Node> {
public:
    Node(bool walkable, engine::Vector3 worldPosition, int gridX, int gridY, int movementPenalty)
        : walkable(walkable), gridX(gridX), gridY(gridY), movementPenalty(movementPenalty),
          worldPosition(worldPosition) {}

    // What a search reads most comes first, together.
    int gCost = 0;
    int hCost = 0;
    bool walkable;
    int gridX;
    int gridY;
    int movementPenalty;
    // The number of the search that closed this cell (0: none yet).
    unsigned closedBy = 0;
    Node* parent = nullptr;
    engine::Vector3 worldPosition;

    int fCost() const { return gCost + hCost; }
    int HeapIndex() const override { return heapIndex; }
    void set_HeapIndex(int value) override { heapIndex = value; }
    // Lower f cost first; on equal f cost, lower h cost first.
    int CompareTo(const Node& other) const override {
        int c = Compare(fCost(), other.fCost());
        if (c == 0) c = Compare(hCost, other.hCost);
        return -c;
    }

private:
    static int Compare(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }
    int heapIndex = 0;
};
