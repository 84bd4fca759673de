/*
 * Runs route searches over a small grid and checks their cost, waypoints and request timing. Build
 * loads a scene where ground, mud and wall boxes are created before the grid object, and keeps the
 * grid and finder for direct calls. After a search the tests read the route's cost from the target
 * node's gCost, which lives in the grid, so it must be read before another search runs. The last
 * test goes through PathRequestManager instead and advances frames with Step to collect the
 * callbacks.
 */
#include <gtest/gtest.h>

#include <regex>

#include "city/Grid.h"
#include "city/PathFinding.h"
#include "city/PathRequestManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {

constexpr int kGroundLayer = 8;
constexpr int kWallLayer = 9;
constexpr int kMudLayer = 10;

// A 10 x 10 grid of 1 m cells centred on the origin: cell (x, y) has its centre at
// (x - 4.5, 0, y - 4.5).
Vector3 Cell(int x, int y) { return {static_cast<float>(x) - 4.5f, 0.0f, static_cast<float>(y) - 4.5f}; }

void Box(const char* name, int layer, Vector3 center, Vector3 size) {
    GameObject* go = GameObject::Create(name);
    go->set_layer(layer);
    go->transform()->set_position(center);
    go->AddComponent<BoxCollider>()->set_size(size);
}

// A wall filling the cells from (x, y0) to (x, y1), thin enough to leave its neighbours free.
void Wall(int x, int y0, int y1) {
    // The ends are cell centres, so the added 0.8 reaches 0.4 m past each: Wall(5, 0, 8) runs from
    // z = -4.9 to 3.9 and stops 0.1 m short of cell (5, 9), which begins at z = 4. y0 must not
    // exceed y1, or the depth turns negative.
    const Vector3 a = Cell(x, y0), b = Cell(x, y1);
    Box("Wall", kWallLayer, (a + b) * 0.5f, {0.8f, 2.0f, b.z - a.z + 0.8f});
}

class PathFindingTest : public engine::testing::EngineTest {
protected:
    // Builds the ground, calls addWalls for the scene's walls, then the grid object.
    void Build(void (*addWalls)(), int mudPenalty = 0) {
        // The scene lambda captures only this, so the arguments have to reach it through members.
        walls = addWalls;
        mud = mudPenalty;
        LoadScene("Grid", [this] {
            Box("Ground", kGroundLayer, {0, -0.5f, 0}, {10, 1, 10});
            // The strip covers column 5 over the grid's whole depth. Its top lies at y = 0.01,
            // just above the ground's top at 0, so from above it is met before the ground.
            if (mud) Box("Mud", kMudLayer, {Cell(5, 0).x, -0.49f, 0}, {1, 1, 10});
            if (walls) walls();
            GameObject* go = GameObject::Create("A*");
            grid = go->AddComponent<Grid>();
            grid->unwalkableMask = 1 << kWallLayer;
            grid->gridWorldSize = {10, 10};
            grid->nodeRadius = 0.5f;
            // The masks are bit sets, hence the shift: layer 8 becomes 256. Without mud the second
            // region stays listed with penalty 0.
            grid->walkableRegions = {{1 << kGroundLayer, 0}, {1 << kMudLayer, mud}};
            finder = go->AddComponent<PathFinding>();
            go->AddComponent<PathRequestManager>();
        });
    }

    std::vector<Vector3> Cells(std::initializer_list<std::pair<int, int>> cells) {
        std::vector<Vector3> out;
        for (auto [x, y] : cells) out.push_back(Cell(x, y));
        return out;
    }

    void (*walls)() = nullptr;
    int mud = 0;
    Grid* grid = nullptr;
    PathFinding* finder = nullptr;
};

TEST_F(PathFindingTest, OpenGridRoutesKeepOnlyTheirTurningPoints) {
    Build(nullptr);
    ASSERT_EQ(grid->GridSizeX(), 10);
    ASSERT_EQ(grid->MaxSize(), 100);
    struct Case {
        const char* name;
        std::pair<int, int> from, to;
        std::vector<Vector3> waypoints;
        int cost;
    };
    // A straight step costs 10 and a diagonal one 14, so three diagonals make 42 and the tie is 14
    // + 10. Waypoints leave out both the start and the target; with one step the cell before the
    // target is the start itself, which leaves the list empty.
    const Case cases[] = {
        {"same cell", {3, 3}, {3, 3}, {}, 0},
        {"one step", {3, 3}, {4, 3}, {}, 10},
        {"straight: the cell before the target", {0, 2}, {7, 2}, Cells({{6, 2}}), 70},
        {"diagonal", {0, 0}, {3, 3}, Cells({{2, 2}}), 42},
        // Two routes cost 24; the lower estimate to the target goes first: the diagonal.
        {"tie", {0, 0}, {2, 1}, Cells({{1, 1}}), 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int run = 0; run < 2; ++run) {  // the nodes keep the first search's state
            const PathFinding::Search s = finder->FindPath(Cell(c.from.first, c.from.second), Cell(c.to.first, c.to.second));
            EXPECT_TRUE(s.success);
            EXPECT_EQ(s.waypoints, c.waypoints);
            EXPECT_EQ(grid->NodeFromWorldPoint(Cell(c.to.first, c.to.second))->gCost, c.cost);
        }
    }
    // The distance takes the diagonals first: offsets 3 and 1 give one diagonal and two straight
    // steps, 14 + 20 = 34.
    EXPECT_EQ(PathFinding::GetDistance(grid->At(0, 0), grid->At(3, 1)), 34);
    EXPECT_EQ(PathFinding::GetDistance(grid->At(1, 1), grid->At(1, 4)), 30);
}

TEST_F(PathFindingTest, CellsAndNeighboursFollowTheGridsLayout) {
    Build(nullptr);
    EXPECT_EQ(grid->NodeFromWorldPoint({100, 0, -100}), &grid->At(9, 0)) << "beyond the grid: the edge cell";
    // Height plays no part in the lookup, and the point need not be a centre: x = -4.6 lies in
    // column 0 (-5 to -4), z = 4.6 in row 9 (4 to 5).
    EXPECT_EQ(grid->NodeFromWorldPoint({-4.6f, 3, 4.6f}), &grid->At(0, 9));
    for (int x = 0; x < 10; ++x) EXPECT_EQ(grid->NodeFromWorldPoint(Cell(x, 9 - x)), &grid->At(x, 9 - x));
    EXPECT_EQ(grid->At(2, 7).worldPosition, Cell(2, 7));
    std::vector<std::pair<int, int>> order;
    // The neighbours come with x in the outer loop and y in the inner one, the node itself left
    // out. Equal-cost routes can depend on this order, so it is pinned down here.
    for (Node* n : grid->GetNeighbours(grid->At(4, 4))) order.emplace_back(n->gridX - 4, n->gridY - 4);
    const std::vector<std::pair<int, int>> expected = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                                       {0, 1},   {1, -1}, {1, 0},  {1, 1}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(grid->GetNeighbours(grid->At(0, 0)).size(), 3u);
}

TEST_F(PathFindingTest, RoutesGoRoundWallsAndPayPenalties) {
    Build([] { Wall(5, 0, 8); });
    EXPECT_FALSE(grid->At(5, 4).walkable);
    EXPECT_TRUE(grid->At(4, 4).walkable);
    EXPECT_TRUE(grid->At(5, 9).walkable);
    const PathFinding::Search s = finder->FindPath(Cell(2, 2), Cell(8, 2));
    ASSERT_TRUE(s.success);
    // Column 5 is open at row 9 alone. From (2, 2) to (5, 9) takes 3 diagonals and 4 straight
    // steps, 42 + 40 = 82, and the way down to (8, 2) mirrors it: 164.
    EXPECT_EQ(grid->At(8, 2).gCost, 164) << "up to the gap at (5, 9) and down again";
    ASSERT_GE(s.waypoints.size(), 2u);
    EXPECT_EQ(s.waypoints.back(), Cell(8, 3)) << "the cell before the target";
    EXPECT_LT(Vector3::Distance(s.waypoints.front(), Cell(2, 2)), Vector3::Distance(s.waypoints.back(), Cell(2, 2)));
    int highest = 0;
    for (Vector3 w : s.waypoints) {
        const Node* n = grid->NodeFromWorldPoint(w);
        EXPECT_TRUE(n->walkable);
        highest = std::max(highest, n->gridY);
    }
    // Row 8 is enough, since the turning point kept may be the cell beside the gap and not the gap
    // itself.
    EXPECT_GE(highest, 8) << "turns at the gap above the wall";
}

TEST_F(PathFindingTest, PenaltiesAddToEveryEntryOfTheirCells) {
    for (int penalty : {5, 100}) {
        SCOPED_TRACE(penalty);
        Build(nullptr, penalty);
        EXPECT_EQ(grid->At(5, 3).movementPenalty, penalty);
        EXPECT_EQ(grid->At(4, 3).movementPenalty, 0);
        ASSERT_TRUE(finder->FindPath(Cell(0, 2), Cell(9, 2)).success);
        // Nine straight steps cost 90. The penalty is charged once, on entering column 5, and even
        // at 100 no detour can avoid it.
        EXPECT_EQ(grid->At(9, 2).gCost, 90 + penalty) << "the strip spans the grid: one entry is unavoidable";
    }
}

TEST_F(PathFindingTest, RequestsAreServedInTurnAFrameLaterAndFailuresSayNothing) {
    // Cell (8, 8) is walled in; (1, 1) is itself a wall.
    Build([] {
        // The pocket holds (8, 8), (9, 8) and (9, 9), closed by these walls, the lids and the
        // grid's edge. The corner cell (9, 7) must be blocked too, because routes may step
        // diagonally.
        Wall(7, 7, 9);
        Wall(9, 7, 7);
        Box("Lid", kWallLayer, Cell(8, 7), {0.8f, 2, 0.8f});
        Box("Lid", kWallLayer, Cell(8, 9), {0.8f, 2, 0.8f});
        Box("Post", kWallLayer, Cell(1, 1), {0.8f, 2, 0.8f});
    });
    struct Answer {
        int frame;
        size_t count;
        bool success;
    };
    std::vector<Answer> answers;
    const auto record = [&](std::vector<Vector3> path, bool ok) {
        answers.push_back({Time::frameCount, path.size(), ok});
    };
    const int asked = Time::frameCount;
    PathRequestManager::RequestPath(Cell(0, 2), Cell(4, 2), record);
    PathRequestManager::RequestPath(Cell(0, 0), Cell(8, 8), record);  // walled in
    PathRequestManager::RequestPath(Cell(1, 1), Cell(4, 4), record);  // starts in a wall
    PathRequestManager::RequestPath(Cell(0, 5), Cell(4, 5), record);
    // Asking must not call back at once, even for a start inside a wall.
    EXPECT_TRUE(answers.empty());
    // Eight frames leave room for four answers, each in a later frame than the one before.
    Step(8);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0].frame, asked + 1);
    for (size_t i = 1; i < answers.size(); ++i) EXPECT_GT(answers[i].frame, answers[i - 1].frame);
    EXPECT_TRUE(answers[0].success);
    EXPECT_EQ(answers[0].count, 1u);
    EXPECT_FALSE(answers[1].success);
    EXPECT_EQ(answers[1].count, 0u);
    EXPECT_FALSE(answers[2].success);
    EXPECT_EQ(answers[2].count, 0u);
    EXPECT_TRUE(answers[3].success);

    const std::vector<std::string> lines = log.Messages();
    ASSERT_EQ(lines.size(), 2u) << "one line per path found, none for failures";
    // The elapsed time varies from run to run, so the pattern accepts any digits; regex_match
    // requires the whole line to fit.
    for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, std::regex("Path found: [0-9]+ ms"))) << line;
}

}  // namespace
