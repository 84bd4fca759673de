/*
 * Finds the cheapest known route between two world points and reduces it to a few waypoints.
 * StartFindPath runs FindPath in a coroutine and passes the outcome to the request manager, while
 * FindPath can also be called directly for an immediate result. The search writes its costs and
 * parents into the shared grid cells, so RetracePath must read them before another search begins.
 */
#include "city/PathFinding.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "city/Grid.h"
#include "city/PathRequestManager.h"
#include "platform/core/Debug.h"

using namespace engine;

void PathFinding::Awake() {
    requestManager = GetComponent<PathRequestManager>();
    grid = GetComponent<Grid>();
}

void PathFinding::StartFindPath(Vector3 startPos, Vector3 targetPos) {
    StartCoroutine(FindPathRoutine(startPos, targetPos));
}

Coroutine PathFinding::FindPathRoutine(Vector3 startPos, Vector3 targetPos) {
    Search search = FindPath(startPos, targetPos);
    co_await NextFrame{};
    // Failures are delivered as well, with no waypoints and success false, so the manager hears of
    // each finished search.
    if (requestManager) requestManager->FinishedProcessingPath(std::move(search.waypoints), search.success);
}

PathFinding::Search PathFinding::FindPath(Vector3 startPos, Vector3 targetPos) {
    const auto started = std::chrono::steady_clock::now();
    Search search;
    if (!grid) return search;
    Grid& cells = *grid;
    Node* startNode = cells.NodeFromWorldPoint(startPos);
    Node* targetNode = cells.NodeFromWorldPoint(targetPos);
    if (!startNode || !targetNode) return search;
    // Replaces a parent left by an earlier search.
    startNode->parent = startNode;

    if (startNode->walkable && targetNode->walkable) {
        const int size = cells.MaxSize();
        if (!open || openSize != size) {
            open = std::make_unique<Heap<Node>>(size);
            openSize = size;
        }
        open->Clear();
        // A new number makes the closed marks of earlier searches stale at once, sparing a sweep
        // of the grid. 0 is skipped because it means never closed.
        if (++searchNumber == 0) {  // the numbers wrapped round: clear the old marks
            for (int x = 0; x < cells.GridSizeX(); ++x)
                for (int y = 0; y < cells.GridSizeY(); ++y) cells.At(x, y).closedBy = 0;
            searchNumber = 1;
        }
        const unsigned closed = searchNumber;
        open->Add(startNode);
        while (open->Count() > 0) {
            Node* current = open->RemoveFirst();
            current->closedBy = closed;
            ++search.expanded;
            if (current == targetNode) {
                const auto ms =
                    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
                Debug::Log("Path found: " + std::to_string(ms.count()) + " ms");
                search.success = true;
                break;
            }
            cells.ForEachNeighbour(*current, [&](Node& neighbour) {
                if (!neighbour.walkable || neighbour.closedBy == closed) return;
                const int cost = current->gCost + GetDistance(*current, neighbour) + neighbour.movementPenalty;
                const bool inOpen = open->Contains(&neighbour);
                // A cell outside the open set may still hold a cost from an earlier search, so its
                // old value is ignored and overwritten.
                if (cost < neighbour.gCost || !inOpen) {
                    neighbour.gCost = cost;
                    neighbour.hCost = GetDistance(neighbour, *targetNode);
                    neighbour.parent = current;
                    if (inOpen)
                        open->UpdateItem(&neighbour);
                    else
                        open->Add(&neighbour);
                }
            });
        }
    }
    if (search.success) search.waypoints = RetracePath(startNode, targetNode);
    return search;
}

// Walks back from the target, so the list lacks the start. The first comparison is against
// direction 0,0 and therefore keeps path[1]; the target itself is not added. For 0,0 - 1,0 - 2,0 -
// 3,0 - 3,1 - 3,2 the result is 2,0 and 3,1. A target next to the start, or equal to it, succeeds
// with no waypoints.
std::vector<Vector3> PathFinding::RetracePath(Node* startNode, Node* endNode) {
    std::vector<Node*> path;
    for (Node* current = endNode; current != startNode; current = current->parent) path.push_back(current);
    // Only the turning points: a cell is kept where the direction of the route changes.
    std::vector<Vector3> waypoints;
    int oldX = 0, oldY = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        const int newX = path[i - 1]->gridX - path[i]->gridX;
        const int newY = path[i - 1]->gridY - path[i]->gridY;
        if (newX != oldX || newY != oldY) waypoints.push_back(path[i]->worldPosition);
        oldX = newX;
        oldY = newY;
    }
    std::reverse(waypoints.begin(), waypoints.end());
    return waypoints;
}

// A straight step costs 10 and a diagonal one 14, near 10 times the root of 2. For offsets 5 and 2
// that is two diagonals and three straights: 28 + 30 = 58.
int PathFinding::GetDistance(const Node& a, const Node& b) {
    const int dx = std::abs(a.gridX - b.gridX);
    const int dy = std::abs(a.gridY - b.gridY);
    if (dx > dy) return 14 * dy + 10 * (dx - dy);
    return 14 * dx + 10 * (dy - dx);
}
