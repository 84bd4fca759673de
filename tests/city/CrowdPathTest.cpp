/*
 * Runs pedestrians along lanes built from control points and checks where they are placed, how
 * they walk and are reused, and when they change to another path. Where walkers are needed, the
 * scene first fills the static PedsPool and then makes a PeopleWalkPath. Spawning takes a walker
 * from that pool, and its MovePath holds the path, the lane w and the point it heads for. Tests
 * find walkers again by id or among the pool's active entries, and step frames to see them move.
 * The crossing tests also register a scripted ICrowdCrossings that decides where a walker may
 * change over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "city/ICrowdCrossings.h"
#include "city/MovePath.h"
#include "city/Passersby.h"
#include "city/PeopleWalkPath.h"
#include "city/PlayerPedsSpawner.h"
#include "city/SpawnPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/packages/crowd/CrossingSignal.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {

// Catches the NaN or infinity that dividing by a zero length would put into a position.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Distance along a loop of this length between two places on it.
float AlongLoop(float a, float b, float length) {
    // The shorter way round counts: on a 40 m loop, 39 and 1 differ by 38, and 40 - 38 gives 2.
    // Whole laps drop out, so 50 and 10 are 0 apart.
    const float d = std::fmod(std::fabs(a - b), length);
    return std::min(d, length - d);
}

// Crossings of a test: at point `at` of path `from` a walker may go on to `to` at `toPoint`.
class TestCrossings : public MonoBehaviour, public ICrowdCrossings {
public:
    WalkPath* from = nullptr;
    WalkPath* to = nullptr;
    int at = 0;
    int toPoint = 0;
    std::vector<int> moved;  // ids whose record moved

    bool CheckChangePointByPath(WalkPath* walkPath, int pointIndex) override {
        return walkPath == from && pointIndex == at;
    }
    WalkPath* GetChangedPath(WalkPath* currentPath, int fromPoint, int& ToPoint) override {
        if (currentPath != from || fromPoint != at) return nullptr;
        ToPoint = toPoint;
        return to;
    }
    void ChangeCrowdPathByPathChanging(WalkPath* /*currentPath*/, int npcID) override { moved.push_back(npcID); }
};

class CrowdPathTest : public engine::testing::EngineTest {
protected:
    CrowdPathTest() { Random::InitState(7); }
    // The pool is static and would outlive the test, so it is released here, before the base
    // destructor runs.
    ~CrowdPathTest() override { PlayerPedsSpawner::PedsPool.reset(); }

    // The pedestrian pool: size walkers that never grow in number.
    void Pool(int size) {
        GameObject* ped = GameObject::Create("Ped");
        ped->AddComponent<CapsuleCollider>();
        ped->AddComponent<Rigidbody>()->set_isKinematic(true);
        ped->AddComponent<NPCPedBase>();
        ped->AddComponent<MovePath>();
        ped->AddComponent<Passersby>();
        ped->SetActive(false);
        GameObject* container = GameObject::Create("Peds");
        PlayerPedsSpawner::PedsPool =
            std::make_unique<ZQ::Common::ObjectPooler<NPCPedBase>>(ped, size, container->transform());
        // With the limit equal to the initial size, asking for one more walker finds the pool
        // exhausted, which some of the tests below depend on.
        PlayerPedsSpawner::PedsPool->MaxPooledObjects = size;
    }
    PeopleWalkPath* Path(const char* name, std::vector<Vector3> controlPoints, int lanes = 1, bool loop = false) {
        PeopleWalkPath* path = GameObject::Create(name)->AddComponent<PeopleWalkPath>();
        path->pathPoint = std::move(controlPoints);
        path->numberOfWays = lanes;
        path->loopPath = loop;
        path->randXPos = path->randZPos = 0.0f;
        return path;
    }
    NPCPedBase* Ped(int id) {
        for (const auto& ped : PlayerPedsSpawner::PedsPool->PooledObjects)
            if (ped && ped->ObjectUniqueId == id) return ped;
        return nullptr;
    }
    int Active() { return static_cast<int>(PlayerPedsSpawner::PedsPool->GetAllActive().size()); }
};

TEST_F(CrowdPathTest, LanesAlternateSidesOfTheLineAndTakeTheirDirectionsFromThePattern) {
    struct Case {
        const char* name;
        int lanes;
        float spacing;
        WalkPath::EnumDir direction;
        std::vector<float> sideOffsets;  // of each lane from the line, along +z (the path runs along +x)
        std::vector<bool> forward;
    };
    using D = WalkPath::EnumDir;
    // With an even number of lanes none lies on the line and the first pair sits half a spacing
    // out; with an odd number lane 0 is the line itself. A spacing of 0.3 comes out as 0.6, so the
    // outer two of three lanes stand at -0.6 and 0.6.
    const Case cases[] = {
        {"two lanes", 2, 1.0f, D::Forward, {0.5f, -0.5f}, {true, true}},
        {"three lanes", 3, 1.0f, D::Backward, {0.0f, -1.0f, 1.0f}, {false, false, false}},
        {"narrow spacing is widened", 3, 0.3f, D::HugLeft, {0.0f, -0.6f, 0.6f}, {true, false, true}},
        {"weave left", 5, 1.0f, D::WeaveLeft, {0, -1, 1, -2, 2}, {true, false, false, true, true}},
        {"weave right", 4, 1.0f, D::WeaveRight, {0.5f, -0.5f, 1.5f, -1.5f}, {false, true, true, false}},
    };
    LoadScene("Street", [] {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeopleWalkPath* path = Path("Path", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, c.lanes);
        path->lineSpacing = c.spacing;
        path->direction = c.direction;
        path->DrawCurved();
        ASSERT_EQ(path->Lanes(), c.lanes);
        // Three control points become five because the first and last are doubled. The real points
        // sit at indexes 1 to 3, where x = 10 * (i - 1) gives 0, 10 and 20.
        EXPECT_EQ(path->getPointsTotal(0), 5);
        EXPECT_EQ(path->_forward, c.forward);
        for (int w = 0; w < c.lanes; ++w) {
            const auto& lane = path->points[static_cast<size_t>(w)];
            for (int i = 1; i <= 3; ++i) {
                // The backward-pointing along vector turned 90 degrees about the vertical: +z.
                EXPECT_NEAR(lane[i].z, c.sideOffsets[static_cast<size_t>(w)], 1e-4f) << "lane " << w;
                EXPECT_NEAR(lane[i].x, 10.0f * static_cast<float>(i - 1), 1e-4f);
            }
            EXPECT_EQ(lane[0], lane[1]);
            EXPECT_EQ(lane[4], lane[3]);
        }
    }
}

TEST_F(CrowdPathTest, PopulatingSpreadsWalkersAlongEachLaneWithTheNextLaneShiftedBySpacing) {
    PeopleWalkPath* path = nullptr;
    LoadScene("Street", [&] {
        Pool(8);
        path = Path("Path", {{0, 0, 0}, {40, 0, 0}}, 2);
    });
    const std::list<int> ids = path->SpawnPeople(4);
    // Four is the count per lane, so two lanes use all eight pooled walkers. The ids come lane by
    // lane, which is why i < 4 means lane 0 below.
    ASSERT_EQ(ids.size(), 8u);
    // Lane 0 at 10, 20, 30 and 40 (the start again), lane 1 10 m further, each within a third
    // of the spacing.
    const float expected[] = {10, 20, 30, 40, 20, 30, 40, 50};
    int i = 0;
    for (int id : ids) {
        NPCPedBase* ped = Ped(id);
        ASSERT_NE(ped, nullptr);
        EXPECT_TRUE(ped->gameObject()->activeSelf());
        const Vector3 at = ped->transform()->position();
        EXPECT_LE(AlongLoop(at.x, expected[i], 40.0f), 10.0f / 3.0f + 1e-3f) << "walker " << i << " at " << at.x;
        EXPECT_NEAR(at.z, i < 4 ? 0.5f : -0.5f, 1e-4f);
        MovePath* move = ped->GetComponent<MovePath>();
        EXPECT_EQ(move->GetWalkPath(), path);
        EXPECT_EQ(move->w, i < 4 ? 0 : 1);
        EXPECT_FLOAT_EQ(move->_walkPointThreshold, 1.0f);
        ++i;
    }
}

TEST_F(CrowdPathTest, DegeneratePathsAndAnExhaustedPoolPlaceOnlyRealWalkersAtRealPlaces) {
    struct Case {
        const char* name;
        std::vector<Vector3> controlPoints;
        int lanes;
        int count;
        int pool;
        size_t placed;
    };
    // Lanes times count are placed when nothing prevents it, so the path of no length still gets 2
    // * 3 = 6. A smaller pool caps the number: 2 * 4 = 8 are asked for but three exist. A single
    // control point gives no stretch to walk and places nobody.
    const Case cases[] = {
        {"a count of 0", {{0, 0, 0}, {40, 0, 0}}, 1, 0, 4, 0},
        {"a lane of no length", {{5, 0, 5}, {5, 0, 5}}, 2, 3, 8, 6},
        {"two equal points in a lane", {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 1, 4, 8, 4},
        {"a pool that runs out in the first lane", {{0, 0, 0}, {40, 0, 0}}, 2, 4, 3, 3},
        {"one control point", {{0, 0, 0}}, 1, 4, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeopleWalkPath* path = nullptr;
        LoadScene(c.name, [&] {
            Pool(c.pool);
            path = Path("Path", c.controlPoints, c.lanes);
        });
        const std::list<int> ids = path->SpawnPeople(c.count);
        EXPECT_EQ(ids.size(), c.placed);
        // A walker left active without its id being returned would make this larger than the
        // expected number.
        EXPECT_EQ(Active(), static_cast<int>(c.placed));
        for (int id : ids) {
            NPCPedBase* ped = Ped(id);
            ASSERT_NE(ped, nullptr);
            EXPECT_TRUE(Finite(ped->transform()->position()));
            EXPECT_TRUE(Finite(ped->GetComponent<MovePath>()->finishPos));
        }
        Step(30);  // they walk without faults
        for (NPCPedBase* ped : PlayerPedsSpawner::PedsPool->GetAllActive()) EXPECT_TRUE(Finite(ped->transform()->position()));
        PlayerPedsSpawner::PedsPool.reset();
    }
}

TEST_F(CrowdPathTest, ARespawnRequestMeetingAnEmptyPoolIsUsedUpAndPlacesNobody) {
    PeopleWalkPath* path = nullptr;
    LoadScene("Street", [&] {
        Pool(2);
        path = Path("Path", {{0, 0, 0}, {40, 0, 0}}, 2);
    });
    Step();
    EXPECT_EQ(log.Count("Creating spawn points"), 1);
    EXPECT_EQ(path->SpawnPeople(4).size(), 2u);  // near 10 and 20 m, clear of the lane's box
    // The box must be free here, or the request could stay queued for that reason and the empty
    // pool would never be tried.
    ASSERT_TRUE(path->SpawnPoints[0]->IsSpawnPointFree());
    path->SpawnPoints[0]->AddToSpawnQuery({});
    Step(2);
    EXPECT_EQ(path->SpawnPoints[0]->QueuedRequests(), 0u);
    EXPECT_EQ(Active(), 2);
}

TEST_F(CrowdPathTest, NoWalkerIsPlacedOnACrossing) {
    PeopleWalkPath* path = nullptr;
    LoadScene("Street", [&] {
        Pool(8);
        path = Path("Path", {{0, 0, 0}, {40, 0, 0}});
        GameObject* crossing = GameObject::Create("Crossing");
        // Half a metre down with a height of 1 puts the top of the box at y 0, level with the
        // path.
        crossing->transform()->set_position({20, -0.5f, 0});
        crossing->AddComponent<BoxCollider>()->set_size({8, 1, 4});  // x 16 .. 24
        crossing->AddComponent<CrossingSignal>();
    });
    // A slot may shift by a third of the 10 m spacing, so the second lies between 16.7 and 23.3,
    // wholly inside the crossing, while its neighbours come no nearer than 13.3 and 26.7. Exactly
    // one slot is lost whatever the random values are.
    const std::list<int> ids = path->SpawnPeople(4);  // slots near 10, 20, 30, 40
    EXPECT_EQ(ids.size(), 3u);
    for (int id : ids) {
        const float x = Ped(id)->transform()->position().x;
        EXPECT_TRUE(x < 16.0f || x > 24.0f) << x;
        EXPECT_NEAR(Ped(id)->transform()->position().y, 0.0f, 1e-4f);
    }
}

TEST_F(CrowdPathTest, AWalkerAtTheEndOfItsLaneGoesBackToThePoolAndANewOneStartsWhenTheBoxIsClear) {
    PeopleWalkPath* path = nullptr;
    LoadScene("Street", [&] {
        Pool(2);
        path = Path("Path", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    });
    Step();
    EXPECT_EQ(log.Count("Creating spawn points"), 1);
    ASSERT_EQ(path->SpawnPoints.size(), 1u);
    path->SpawnOnePeople(0, true);
    ASSERT_EQ(Active(), 1);
    NPCPedBase* first = PlayerPedsSpawner::PedsPool->GetAllActive().front();
    // Indexes 0 and 1 are both the start of the lane, so the first point to walk to is 2, at x 10.
    EXPECT_EQ(first->GetComponent<MovePath>()->targetPoint, 2);
    // It walks the 20 m at 1.2 m/s to within a metre of the end, goes back to the pool and is
    // taken out again at once by the lane's box, at the start.
    float farthest = 0.0f;
    int frames = 0;
    for (; frames < 30 * 60; ++frames) {
        Step();
        const float x = first->transform()->position().x;
        // A jump back of more than 5 m is taken as the sign that the walker was reused; the frame
        // limit ends the loop if that never comes.
        if (x < farthest - 5.0f) break;
        farthest = x;
    }
    EXPECT_NEAR(farthest, 19.0f, 0.1f);
    EXPECT_NEAR(frames * kFrame, 19.0f / 1.2f, 0.5f);
    ASSERT_EQ(Active(), 1);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_LT(first->transform()->position().x, 1.0f);
    EXPECT_EQ(first->GetComponent<MovePath>()->targetPoint, 2);
}

class CrowdCrossingTest : public CrowdPathTest {
protected:
    // Path A runs along +x at z 0; B (one lane) and C (two lanes) start beside A's middle.
    void Build() {
        LoadScene("Junction", [&] {
            Pool(2);
            a = Path("A", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}}, 2);
            b = Path("B", {{10, 0, 0}, {10, 0, 10}, {10, 0, 20}}, 1);
            crossings = GameObject::Create("Crossings")->AddComponent<TestCrossings>();
            crossings->from = a;
            // Index 2 counts the doubled start, so it is A's second control point at x 10, where B
            // begins. On B, index 2 is (10, 0, 10).
            crossings->at = 2;
            crossings->to = b;
            crossings->toPoint = 2;
            ICrowdCrossings::SetCurrent(crossings);
        });
        Step();
    }
    // The last active entry is taken to be the walker just spawned, so the tests switch off
    // earlier walkers before they call this again.
    MovePath* Walker(int lane) {
        a->SpawnOnePeople(lane, true);
        return PlayerPedsSpawner::PedsPool->GetAllActive().back()->GetComponent<MovePath>();
    }
    PeopleWalkPath* a = nullptr;
    PeopleWalkPath* b = nullptr;
    TestCrossings* crossings = nullptr;
};

TEST_F(CrowdCrossingTest, AWalkerCrossesOnlyOnceItMayAndKeepsItsLane) {
    Build();
    MovePath* early = Walker(0);
    StepSeconds(1.5f);  // at point 2 within 3 s of its start: no crossing yet
    EXPECT_EQ(early->GetWalkPath(), a);
    early->gameObject()->SetActive(false);

    StepSeconds(3.0f);
    MovePath* walker = Walker(0);
    walker->GetComponent<Passersby>()->CanChangePath = true;
    // 14 s at 1.2 m/s is 16.8 m: about 9 m to come within a metre of x 10, and the rest towards
    // B's point, enough to pass z 5.
    StepSeconds(14.0f);
    EXPECT_EQ(walker->GetWalkPath(), b);
    EXPECT_EQ(walker->w, 0);
    EXPECT_EQ(crossings->moved, std::vector<int>{walker->GetComponent<NPCPedBase>()->ObjectUniqueId});
    EXPECT_FALSE(walker->GetComponent<Passersby>()->CanChangePath);
    EXPECT_GT(walker->transform()->position().z, 5.0f);
}

TEST_F(CrowdCrossingTest, ACrossingIntoAPathWithoutTheWalkersLaneOrPointIsNotTaken) {
    Build();
    struct Case {
        const char* name;
        int lane;
        int toPoint;
    };
    // B has one lane and three control points, so its last lane is 0 and its last point is 4; lane
    // 1 and point 9 each miss one of these.
    for (const Case& c : {Case{"lane 1 into a one-lane path", 1, 2}, Case{"a point past its lanes", 0, 9}}) {
        SCOPED_TRACE(c.name);
        crossings->toPoint = c.toPoint;
        MovePath* walker = Walker(c.lane);
        // With permission given, the missing lane or point is what has to keep the walker on A.
        walker->GetComponent<Passersby>()->CanChangePath = true;
        // It walks A to its end (and is taken out again at A's start).
        float farthest = 0.0f, wander = 0.0f;
        for (int frames = 0; frames < 40 * 60; ++frames) {
            Step();
            const Vector3 at = walker->transform()->position();
            if (at.x < farthest - 5.0f) break;
            farthest = at.x;
            // A's lanes lie 0.5 m either side of z 0 while B leads off to z 20, so a largest
            // distance under 1 shows that the walker never set out for B.
            wander = std::max(wander, std::fabs(at.z));
        }
        EXPECT_NEAR(farthest, 29.0f, 0.2f);
        EXPECT_LT(wander, 1.0f);
        EXPECT_EQ(walker->GetWalkPath(), a);
        EXPECT_TRUE(crossings->moved.empty());
        // Both cases share one pool of two, and Walker picks the last active entry, so the path is
        // emptied before the next case.
        for (NPCPedBase* ped : PlayerPedsSpawner::PedsPool->GetAllActive()) ped->gameObject()->SetActive(false);
        Step();
    }
}

}  // namespace
