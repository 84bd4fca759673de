#pragma once
// PathFinding: A* over the walk grid on the same object. A search runs whole within one frame;
// its answer goes to the request manager a frame later.
#include <cstdint>
#include <memory>
#include <vector>

#include "city/Heap.h"
#include "city/Node.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class Grid;
class PathRequestManager;

class PathFinding : public engine::MonoBehaviour {
public:
    struct Search {
        std::vector<engine::Vector3> waypoints;
        bool success = false;
        int expanded = 0;  // cells taken out of the open set
    };

    void Awake() override;
    void StartFindPath(engine::Vector3 startPos, engine::Vector3 targetPos);
    // One search now: the simplified waypoints from the start side to the target side.
    Search FindPath(engine::Vector3 startPos, engine::Vector3 targetPos);
    static int GetDistance(const Node& a, const Node& b);

    engine::Ref<PathRequestManager> requestManager;
    engine::Ref<Grid> grid;

private:
    engine::Coroutine FindPathRoutine(engine::Vector3 startPos, engine::Vector3 targetPos);
    std::vector<engine::Vector3> RetracePath(Node* startNode, Node* endNode);

    // The open set and the closed marks, kept from search to search: a cell is closed when its
    // mark equals the current search's number.
    std::unique_ptr<Heap<Node>> open;
    std::vector<std::uint32_t> closedIn;
    std::uint32_t searchNumber = 0;
};
