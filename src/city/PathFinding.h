#pragma once
// PathFinding: A* over the walk grid on the same object. A search runs whole within one frame;
// its answer goes to the request manager a frame later.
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

    // The open set, kept from search to search, and the number of the running search: a cell
    // is closed when it carries that number.
    std::unique_ptr<Heap<Node>> open;
    int openSize = 0;
    unsigned searchNumber = 0;
};
