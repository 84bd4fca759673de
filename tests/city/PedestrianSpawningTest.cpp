/*
 * Checks how triggers fill crowd paths with walkers from a shared pool and empty them again. Build
 * makes the paths, the spawner with its pool, the manager and two triggers, then steps one frame;
 * Enter hands a trigger's id and paths to the manager as if the player had walked in. The manager
 * keeps a list of walker ids for each populated path, and the tests compare those lists with the
 * number of active pool objects. The pool is a static of PlayerPedsSpawner, so its lifetime across
 * scenes is checked too.
 */
#include <gtest/gtest.h>

#include <set>

#include "city/MovePath.h"
#include "city/NPCPathControlPoints.h"
#include "city/NPCSpawningManager.h"
#include "city/NPCSpawningTrigger.h"
#include "city/Passersby.h"
#include "city/PeopleWalkPath.h"
#include "city/PlayerPedsSpawner.h"
#include "city/SpawnPoint.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {

// A street of three crowd paths (A, B, C) and two triggers: trigger A lists paths A and C,
// trigger B paths B and C. The pool holds 24 walkers; a path asks for 3 a lane.
class PedestrianSpawningTest : public engine::testing::EngineTest {
protected:
    PedestrianSpawningTest() {
        // A fixed seed keeps the random choices the same in each run. The story flag is set
        // because the pool is built only once the opening is finished; a test that wants it unset
        // must clear it before Build.
        Random::InitState(11);
        PlayerDataManager::Data = std::make_shared<PlayerData>();
        PlayerDataManager::Data->Progress.FinishedFirstCinematics = true;
    }

    static NPCPathControlPoints* Path(const char* name, float x) {
        auto* path = GameObject::Create(name)->AddComponent<PeopleWalkPath>();
        // Two points 40 m apart with no random offset give a plain straight path. It starts
        // inactive, so walkers appear only when a trigger asks for them.
        path->pathPoint = {{x, 0, 0}, {x, 0, 40}};
        path->randXPos = path->randZPos = 0.0f;
        path->IsActive = false;
        // Added after PeopleWalkPath on the same object; the crossing test later reads that path
        // through PeopleWalkingPath, which nothing here sets by hand.
        return path->gameObject()->AddComponent<NPCPathControlPoints>();
    }
    static GameObject* PedTemplate() {
        GameObject* ped = GameObject::Create("Ped");
        ped->AddComponent<CapsuleCollider>();
        ped->AddComponent<Rigidbody>()->set_isKinematic(true);
        ped->AddComponent<MovePath>();
        ped->AddComponent<Passersby>();
        ped->AddComponent<NPCPedBase>();
        // Switched off so that the template does not stand in the street as a walker of its own.
        ped->SetActive(false);
        return ped;
    }
    void Build(int pool = 24, int spawners = 4) {
        // Fields are filled in after AddComponent, so the scene relies on components waking only
        // when this builder has finished. The pool size and the spawner count must be in place by
        // then.
        LoadScene("Gameplay", [&] {
            a = Path("Path A", 0);
            b = Path("Path B", 10);
            c = Path("Path C", 20);
            spawner = GameObject::Create("Spawner")->AddComponent<PlayerPedsSpawner>();
            spawner->MaxPedsCount = pool;
            spawner->MaxSpawners = spawners;
            spawner->PedsPrefabs = {PedTemplate()};
            spawner->PedsContainer = GameObject::Create("Peds")->transform();
            manager = GameObject::Create("Manager")->AddComponent<NPCSpawningManager>();
            manager->playerPedsSpwner = spawner;
            // With this range the tests expect exactly 3 walkers for each populated path.
            manager->minNpcCount = 3;
            manager->maxNpcCount = 4;
            triggerA = GameObject::Create("Trigger A")->AddComponent<NPCSpawningTrigger>();
            triggerA->lstPathsControlPoints = {a, c};
            triggerB = GameObject::Create("Trigger B")->AddComponent<NPCSpawningTrigger>();
            triggerB->lstPathsControlPoints = {b, c};
            manager->lstSpawnTiggers = {triggerA, triggerB};
        });
        Step();
    }
    void Enter(NPCSpawningTrigger* trigger) {
        // Calls the manager directly, so no collider or player is needed to enter a trigger.
        manager->SpwnNPCsBySpawnPoints(trigger->ID, trigger->lstPathsControlPoints);
    }
    std::list<int> Ids(NPCPathControlPoints* path) {
        // Returns a copy, so a list saved before another Enter stays as it was. A path without a
        // record also gives an empty list; tests that must tell the two apart call IdsOf and check
        // for null.
        std::list<int>* ids = manager->IdsOf(path);
        return ids ? *ids : std::list<int>{};
    }
    // Needs a pool, so tests that expect none must not call it.
    static int Active() { return static_cast<int>(PlayerPedsSpawner::PedsPool->GetAllActive().size()); }

    NPCPathControlPoints *a = nullptr, *b = nullptr, *c = nullptr;
    PlayerPedsSpawner* spawner = nullptr;
    NPCSpawningManager* manager = nullptr;
    NPCSpawningTrigger *triggerA = nullptr, *triggerB = nullptr;
};

TEST_F(PedestrianSpawningTest, TriggersPopulateTheirPathsEmptyTheOthersAndKeepSharedOnes) {
    Build();
    ASSERT_TRUE(PlayerPedsSpawner::PedsPool);
    EXPECT_EQ(PlayerPedsSpawner::PedsPool->PooledObjectsCount(), 24);
    EXPECT_EQ(Active(), 0);
    Enter(triggerA);
    EXPECT_EQ(Ids(a).size(), 3u);
    EXPECT_EQ(Ids(c).size(), 3u);
    // Paths A and C with 3 walkers each. Entering trigger B then frees A's three and places three
    // on B while C keeps its own, so the total is 6 again.
    EXPECT_EQ(Active(), 6);
    const std::list<int> shared = Ids(c);
    Enter(triggerA);  // again: nothing changes
    EXPECT_EQ(Active(), 6);
    Enter(triggerB);
    EXPECT_FALSE(manager->IdsOf(a));
    EXPECT_FALSE(a->PathActive());
    EXPECT_EQ(Ids(b).size(), 3u);
    EXPECT_EQ(Ids(c), shared) << "a path both triggers list keeps its walkers";
    EXPECT_EQ(Active(), 6);
    Enter(triggerA);
    EXPECT_EQ(Ids(a).size(), 3u);
    EXPECT_FALSE(manager->IdsOf(b));
}

TEST_F(PedestrianSpawningTest, APoolNotAMultipleOfTheSpawnersIsAnErrorAndPlacesNobody) {
    // Both messages come up while the scene loads, so they are announced before Build. 30 leaves a
    // remainder of 2 when divided among 4 spawners, which stops the pool from being built.
    ExpectLog(LogType::Error, "[PlayerPedsSpawner]: Dude WTF!, max Peds count must be a multiple of MaxSpawners");
    ExpectLog(LogType::Error, "Exception in PlayerPedsSpawner.Awake: max Peds count must be a multiple of MaxSpawners");
    Build(30, 4);
    EXPECT_FALSE(PlayerPedsSpawner::PedsPool);
    Enter(triggerA);
    EXPECT_TRUE(Ids(a).empty());
}

TEST_F(PedestrianSpawningTest, BeforeTheStoryIsFinishedNoPoolIsBuiltAndTriggersDoNothing) {
    // Cleared before Build, since the spawner looks at it while waking.
    PlayerDataManager::Data->Progress.FinishedFirstCinematics = false;
    Build();
    EXPECT_FALSE(PlayerPedsSpawner::PedsPool);
    Enter(triggerA);
    // -1 means that no trigger has been accepted yet.
    EXPECT_EQ(manager->lastTriggerID, -1);
}

TEST_F(PedestrianSpawningTest, TriggerIdsAreDrawnInRangeAndUnique) {
    LoadScene("Triggers", [] {
        for (int i = 0; i < 200; ++i) GameObject::Create("Trigger")->AddComponent<NPCSpawningTrigger>();
    });
    Random::InitState(5);
    std::set<int> ids;
    for (NPCSpawningTrigger* t : Object::FindObjectsOfType<NPCSpawningTrigger>()) {
        // Force clashes: every redraw starts from the same random state.
        Random::InitState(5);
        // The reset seed makes the first draw the same for all 200 triggers. The ids can differ
        // only if a taken number is drawn again until a free one turns up.
        t->InitRandomID();
        EXPECT_GE(t->ID, 123456);
        EXPECT_LT(t->ID, 654321);
        ids.insert(t->ID);
    }
    EXPECT_EQ(ids.size(), 200u);
}

TEST_F(PedestrianSpawningTest, IdsOfAPathRepopulatedBeforeItsDropAreAppendedAndOnlyActiveOnesAreDeactivated) {
    Build();
    Enter(triggerA);
    const std::list<int> first = Ids(a);
    // The path is marked empty while its record stays (say a walker went back to the pool
    // and the path was asked again): the second list joins the first.
    a->SetPathActive(false);
    // Entering the same trigger twice in a row changes nothing, so the remembered id is cleared to
    // have the second call accepted.
    manager->lastTriggerID = -1;
    Enter(triggerA);
    EXPECT_EQ(Ids(a).size(), first.size() + 3);
    // A walker that went back to the pool on its own stays there when the path is dropped.
    NPCPedBase* gone = nullptr;
    for (const auto& ped : PlayerPedsSpawner::PedsPool->PooledObjects)
        if (ped->ObjectUniqueId == first.front()) gone = ped;
    // Switched off directly and not through the spawner, so its id stays in the path's list.
    gone->gameObject()->SetActive(false);
    const int active = Active();
    spawner->DeactivatePedsByIDs(Ids(a));
    // The path lists 6 ids, one of them already inactive, so the active count falls by 5: minus 6,
    // plus 1. Counting the idle walker again would make the pool's own counter drift.
    EXPECT_EQ(Active(), active - static_cast<int>(Ids(a).size()) + 1);
    EXPECT_EQ(PlayerPedsSpawner::PedsPool->ActiveCount(), Active()) << "the pool's count stays true";
    EXPECT_FALSE(gone->gameObject()->activeSelf());
}

TEST_F(PedestrianSpawningTest, CrossingsFollowTheCurrentTriggerAndMoveTheWalkersRecord) {
    Build();
    PathChange change;
    change.currentPath = a->PeopleWalkingPath.get();
    change.changePath = c->PeopleWalkingPath.get();
    change.currentCtrlPoint = a;
    change.newCtrlPoint = c;
    // Each pair leads from a point on the old path to a point on the new one: from point 2 of A to
    // point 1 of C.
    change.changePoints = {{2, 1}};
    triggerA->lstPathChange = {change};
    EXPECT_FALSE(manager->CheckChangePointByPath(a->PeopleWalkingPath.get(), 2)) << "no trigger entered yet";
    Enter(triggerA);
    EXPECT_TRUE(manager->CheckChangePointByPath(a->PeopleWalkingPath.get(), 2));
    EXPECT_FALSE(manager->CheckChangePointByPath(a->PeopleWalkingPath.get(), 1));
    int to = -1;
    EXPECT_EQ(manager->GetChangedPath(a->PeopleWalkingPath.get(), 2, to), c->PeopleWalkingPath.get());
    EXPECT_EQ(to, 1);
    // A point the record does not list still gives its path, at point 0.
    EXPECT_EQ(manager->GetChangedPath(a->PeopleWalkingPath.get(), 3, to), c->PeopleWalkingPath.get());
    // The variable still held 1 from the call before, so 0 shows that the unlisted point
    // overwrites it.
    EXPECT_EQ(to, 0);
    const int walker = Ids(a).front();
    // The walker's id leaves A's list, 3 down to 2, and goes to the end of C's, so it is dropped
    // with the path it now walks on.
    manager->ChangeCrowdPathByPathChanging(a->PeopleWalkingPath.get(), walker);
    EXPECT_EQ(Ids(a).size(), 2u);
    EXPECT_EQ(Ids(c).back(), walker);
}

TEST_F(PedestrianSpawningTest, ThePoolGoesWithItsScene) {
    Build();
    ASSERT_TRUE(PlayerPedsSpawner::PedsPool);
    // Being static, the pool would outlive the scene objects it refers to unless leaving the scene
    // clears it.
    LoadScene("Main-Menu", [] { GameObject::Create("Menu"); });
    Step();
    EXPECT_FALSE(PlayerPedsSpawner::PedsPool);
}

}  // namespace
