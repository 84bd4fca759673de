/*
 * Drives an object pool built from a template through filling, growing, handing out, returning and
 * looking up, and at the end checks the order of a component's life cycle hooks. An object is free
 * when its game object is inactive, so deactivating it is enough to return it. The pool also keeps
 * a running count of active objects, which can drift from the number really active; some tests
 * provoke that drift on purpose.
 */
#include "core/common/KilnMonoCallbacks.h"
#include "core/common/ObjectPooler.h"
#include "platform/testing/EngineTest.h"

using namespace engine;
using ZQ::Common::ObjectPooler;

namespace {
class Ped : public ZQ::Common::PoolObjectBase {};

class ObjectPoolerTest : public engine::testing::EngineTest {
protected:
    GameObject* tmpl = nullptr;
    GameObject* container = nullptr;
    void SetUp() override {
        tmpl = GameObject::Create("PedTemplate");
        // The id 77 shows later whether a pooled copy kept the template's id.
        tmpl->AddComponent<Ped>()->ObjectUniqueId = 77;
        tmpl->SetActive(false);
        container = GameObject::Create("Peds");
    }
    // Counts the objects that are really active, whereas ActiveCount() reports the running number.
    int ActiveObjects(const ObjectPooler<Ped>& pool) { return static_cast<int>(pool.GetAllActive().size()); }
};
}  // namespace

TEST_F(ObjectPoolerTest, PoolWithAMaximumNeverGrowsPastWhatItWasFilledWith) {
    ObjectPooler<Ped> pool(tmpl, 3, container->transform());
    // A maximum of 5 does not let a pool filled with 3 grow: the fourth request gives null and the
    // size stays 3.
    pool.MaxPooledObjects = 5;
    EXPECT_EQ(pool.PooledObjectsCount(), 3);
    EXPECT_EQ(pool.ActiveCount(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_NE(pool.GetObject(), nullptr);
    EXPECT_FALSE(pool.IsAnyAvailable());
    EXPECT_EQ(pool.GetObject(), nullptr);
    EXPECT_EQ(pool.PooledObjectsCount(), 3);
    EXPECT_EQ(pool.ActiveCount(), 3);
    // Running dry is an ordinary answer, so it must not be logged.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ObjectPoolerTest, GrowingPoolAndReturnByDeactivation) {
    ObjectPooler<Ped> pool(tmpl, 2, container->transform());
    Ped* a = pool.GetObject();
    Ped* b = pool.GetObject();
    EXPECT_TRUE(pool.IsAnyAvailable());  // -1 always may grow
    // Both filled objects are out, so this request makes a third, which becomes the container's
    // last child at index 2.
    Ped* c = pool.GetObject();
    EXPECT_EQ(pool.PooledObjectsCount(), 3);
    EXPECT_EQ(pool.ActiveCount(), 3);
    EXPECT_EQ(c->transform()->parent(), container->transform());
    EXPECT_EQ(c->transform()->GetSiblingIndex(), 2);

    a->gameObject()->SetActive(false);
    EXPECT_EQ(pool.ActiveCount(), 2);
    EXPECT_EQ(pool.GetObject(), a);  // first idle one in list order
    // Handing out an object moves it behind its siblings: this one was made first, yet now stands
    // last of three.
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 2);
    (void)b;
}

TEST_F(ObjectPoolerTest, IdsNamesAndLookUpById) {
    ObjectPooler<Ped> pool(tmpl, 2, container->transform());
    Ped* first = pool.PooledObjects[0];
    EXPECT_GE(first->ObjectUniqueId, 1);
    EXPECT_LT(first->ObjectUniqueId, 89897787 + 1000);
    EXPECT_EQ(first->gameObject()->name(), std::to_string(first->ObjectUniqueId));

    EXPECT_EQ(pool.GetObjectById(first->ObjectUniqueId), first);
    EXPECT_EQ(pool.GetObjectById(first->ObjectUniqueId), first);  // already out: counted again
    // One object asked for twice makes the count 2, while the failed lookup of -5 adds nothing.
    EXPECT_EQ(pool.ActiveCount(), 2);
    EXPECT_EQ(pool.GetObjectById(-5), nullptr);
    EXPECT_EQ(pool.ActiveCount(), 2);

    // With both flags false the copy keeps the template's id, and its name follows from that.
    ObjectPooler<Ped> fixedIds(tmpl, 1, container->transform(), false, false);
    EXPECT_EQ(fixedIds.PooledObjects[0]->gameObject()->name(), "77");
}

TEST_F(ObjectPoolerTest, InitResetsTheCountAndResetRangeChecksItsBounds) {
    ExpectLog(engine::LogType::Error, "[ObjectPooler]::ResetRange : Index out of range.");
    ObjectPooler<Ped> pool(tmpl, 3, container->transform());
    pool.GetObject();
    pool.GetObject();
    // Init(2) on a pool of 3 adds nothing and deactivates nothing. It sets the running count to 0
    // while the two objects taken before stay active, so the two ways of counting now disagree.
    pool.Init(2);
    EXPECT_EQ(pool.PooledObjectsCount(), 3);
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_EQ(ActiveObjects(pool), 2);

    // Brings the count and the objects back in step, so the three requests that follow are met
    // from the list.
    pool.ResetAllPooledObjects();
    for (int i = 0; i < 3; ++i) pool.GetObject();
    // With three objects, {2, 2} would reach index 3 and is refused, while {1, 2} covers indices 1
    // and 2 and is accepted.
    struct Case {
        int start, count;
        bool ok;
    } cases[] = {{-1, 1, false}, {0, -1, false}, {2, 2, false}, {1, 2, true}};
    for (const Case& c : cases) {
        // Cleared for each case, so an error from one cannot be taken for the next one's.
        log.Clear();
        pool.ResetRange(c.start, c.count);
        EXPECT_EQ(log.Contains("[ObjectPooler]::ResetRange : Index out of range."), !c.ok) << c.start << "," << c.count;
    }
    // Only the accepted range returned objects: 3 minus 2 leaves 1, whichever way it is counted.
    EXPECT_EQ(pool.ActiveCount(), 1);
    EXPECT_EQ(ActiveObjects(pool), 1);
}

TEST_F(ObjectPoolerTest, ResetRangeNeverReachesPastTheList) {
    ExpectLog(engine::LogType::Error, "[ObjectPooler]::ResetRange : Index out of range.");
    ObjectPooler<Ped> pool(tmpl, 1, container->transform());
    Ped* only = pool.GetObject();
    pool.GetObjectById(only->ObjectUniqueId);  // the count now runs ahead of the list
    // The count is 2 but the list holds 1. A bound taken from the count would let this range
    // through and read past the end.
    pool.ResetRange(0, 2);
    EXPECT_TRUE(log.Contains("[ObjectPooler]::ResetRange : Index out of range."));
}

TEST_F(ObjectPoolerTest, PoolWithoutTemplatesLogsOnceThenRefusesEveryRequest) {
    ExpectLog(engine::LogType::Error, "Pooled Object CAN NOT BE NULL!!");
    ExpectLog(engine::LogType::Error, "Pooled Object is invalid.");
    ObjectPooler<Ped> pool(static_cast<GameObject*>(nullptr), 3);
    // Construction logs once, even though 3 objects were asked for; each later request logs its
    // own line.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Pooled Object CAN NOT BE NULL!!"});
    EXPECT_EQ(pool.GetObject(), nullptr);
    EXPECT_EQ(pool.GetObject(), nullptr);
    EXPECT_EQ(log.Count("Pooled Object is invalid."), 2);
    EXPECT_EQ(pool.PooledObjectsCount(), 0);
}

TEST_F(ObjectPoolerTest, IdleObjectsWaitUnderTheInactiveParent) {
    GameObject* idle = GameObject::Create("Idle");
    // The last argument is the parent for idle objects. They move to the container when handed out
    // and come back on reset.
    ObjectPooler<Ped> pool(tmpl, 2, container->transform(), false, true, nullptr, idle->transform());
    EXPECT_EQ(idle->transform()->childCount(), 2);
    Ped* p = pool.GetObject();
    EXPECT_EQ(p->transform()->parent(), container->transform());
    pool.ResetAllPooledObjects();
    EXPECT_EQ(idle->transform()->childCount(), 2);
    EXPECT_EQ(pool.ActiveCount(), 0);
}

TEST_F(ObjectPoolerTest, KilnMonoCallbacksRaiseTheirListsOverTheObjectsLife) {
    std::vector<std::string> calls;
    GameObject* go = GameObject::Create("Hooked");
    // The listeners are added while the object is inactive, because on an active one Awake would
    // run before they exist.
    go->SetActive(false);
    auto* hooks = go->AddComponent<ZQ::Common::KilnMonoCallbacks>();
    hooks->AwakeCallbacks.AddListener([&] { calls.push_back("awake"); });
    hooks->StartCallbacks.AddListener([&] { calls.push_back("start"); });
    hooks->OnEnableCallbacks.AddListener([&] { calls.push_back("enable"); });
    hooks->OnDisableCallbacks.AddListener([&] { calls.push_back("disable"); });
    hooks->OnDestroyCallbacks.AddListener([&] { calls.push_back("destroy"); });
    go->SetActive(true);
    Step();
    Object::Destroy(go);
    Step();
    // Activation raises awake and enable, the first frame raises start, and destroying an active
    // object disables it first.
    EXPECT_EQ(calls, (std::vector<std::string>{"awake", "enable", "start", "disable", "destroy"}));
}
