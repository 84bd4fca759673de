/*
 * Pins down the order in which the engine calls components, fixed steps, destruction and its own
 * systems. Recorder writes each callback into one global list, and tests take the list after a few
 * steps and compare it whole, so an extra or misplaced call fails as surely as a lost one. Most
 * scenes are built inside LoadScene, where callbacks wait until the builder has returned. Several
 * tests raise fixedDeltaTime to 100 so that no FixedUpdate appears in their lists.
 */
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {
// Global, so every Recorder in a test writes into the same sequence. It outlives each test, which
// is why the fixture clears it.
std::vector<std::string> g_calls;

class Recorder : public MonoBehaviour {
public:
    // Make sets this only after AddComponent returns. In a scene build or on an inactive object
    // Awake comes later and records the right id; on a live object Awake has already run under the
    // question mark.
    std::string id = "?";
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void Update() override {
        // Recorded before the hook runs, so an update that throws or destroys something still
        // shows in the list.
        g_calls.push_back(id + ".Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
    std::function<void()> onUpdate;
};

Recorder* Make(const std::string& id, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(id);
    if (parent) go->transform()->SetParent(parent, false);
    auto* r = go->AddComponent<Recorder>();
    r->id = id;
    return r;
}

class LifecycleTest : public engine::testing::EngineTest {
protected:
    LifecycleTest() { g_calls.clear(); }
    // Returns the calls since the last Take and leaves the list empty, so each comparison covers
    // only what happened in between.
    std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
};
}  // namespace

TEST_F(LifecycleTest, SceneObjectsAwakeInCreationOrderThenStartBeforeTheirFirstUpdate) {
    LoadScene("s", [] {
        Recorder* a = Make("a");
        Make("b", a->transform());
    });
    // Awake and OnEnable run once the whole scene is built, per component in creation order.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    // As long as one fixed step of 0.02 s, so FixedUpdate runs exactly once, after both Starts.
    Step(1, 0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                                                "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedUpdateCatchesUpOnLongFramesAndSkipsShortOnes) {
    Recorder* r = nullptr;
    LoadScene("s", [&] { r = Make("a"); });
    Step(1, 0.01f);
    Step(1, 0.05f);  // 0.06 s in total: three fixed steps so far
    int fixed = 0;
    for (const auto& c : g_calls) fixed += c == "a.FixedUpdate";
    EXPECT_EQ(fixed, 3);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
    EXPECT_EQ(Time::frameCount, 2);
}

TEST_F(LifecycleTest, SetActiveRaisesCallbacksDownTheHierarchyAtOnce) {
    Recorder *parent = nullptr, *child = nullptr;
    LoadScene("s", [&] {
        parent = Make("p");
        child = Make("c", parent->transform());
    });
    Step();
    // Throws away the calls of building and the first frame, leaving only those that SetActive
    // raises.
    Take();
    parent->gameObject()->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    // Only the parent's flag changed; the child keeps its own and is inactive merely through its
    // parent. That is why it comes back when the parent does, with no second Awake.
    EXPECT_TRUE(child->gameObject()->activeSelf());
    Step();
    EXPECT_TRUE(Take().empty());
    parent->gameObject()->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveAwakesOnlyWhenFirstActivated) {
    Time::fixedDeltaTime = 100.0f;  // no fixed steps in the way
    GameObject* go = GameObject::Create("late");
    // Must come before AddComponent, or Awake would run at once and before id is set.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->id = "late";
    Step();
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    Step(1, 0.01f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyMidFrameTakesEffectAtTheEndOfTheFrame) {
    Time::fixedDeltaTime = 100.0f;
    Recorder *a = nullptr, *b = nullptr;
    LoadScene("s", [&] {
        a = Make("a");
        b = Make("b");
    });
    Step(1, 0.01f);
    Take();
    // Taken while b is alive. Once the frame has ended the raw pointer b is no longer usable,
    // whereas this handle can still be asked.
    Ref<Recorder> bRef(b);
    a->onUpdate = [&] { Object::Destroy(b->gameObject()); };
    Step(1, 0.01f);
    // b still updates in the frame it was destroyed in, then goes at the end of the frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable",
                                                "b.OnDestroy"}));
    EXPECT_FALSE(bRef);
    EXPECT_EQ(bRef.get(), nullptr);
    // Going through a dead handle throws instead of reading freed memory.
    EXPECT_THROW((void)bRef->id, NullReferenceException);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    Recorder* a = nullptr;
    LoadScene("s", [&] { a = Make("a"); });
    Ref<GameObject> go(a->gameObject());
    Object::Destroy(a->gameObject(), 0.5f);
    // The checks stand clear of the 0.5 s limit on both sides, at 0.45 s and about 0.55 s, so
    // rounding cannot decide them.
    StepSeconds(0.45f);
    EXPECT_TRUE(go);
    StepSeconds(0.1f);
    EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdatesAndStartWaitsUntilEnabled) {
    Time::fixedDeltaTime = 100.0f;
    Recorder* a = nullptr;
    LoadScene("s", [&] {
        a = Make("a");
        // Disabled before the scene is finished, so Awake still runs but OnEnable and Start are
        // held back until it is enabled.
        a->set_enabled(false);
    });
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake"}));
    Step(3, 0.01f);
    EXPECT_TRUE(Take().empty());
    a->set_enabled(true);
    Step(1, 0.01f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, AThrowingUpdateIsLoggedWithTheComponentAndPlayGoesOn) {
    ExpectLog(engine::LogType::Error, "Exception in Recorder.Update: boom");
    Recorder *a = nullptr, *b = nullptr;
    LoadScene("s", [&] {
        a = Make("a");
        b = Make("b");
    });
    // The exception ends only this one call: b comes after a in the same pass and must still get
    // its Update. The log names the class and the method.
    a->onUpdate = [] { throw std::runtime_error("boom"); };
    Step(1, 0.01f);
    EXPECT_TRUE(log.Contains("Exception in Recorder.Update: boom"));
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "b.Update"), g_calls.end());
}

TEST_F(LifecycleTest, FindSearchesActiveObjectsOnly) {
    LoadScene("s", [] {
        Recorder* a = Make("root");
        Recorder* b = Make("child", a->transform());
        b->gameObject()->set_tag("Player");
        Make("hidden")->gameObject()->SetActive(false);
    });
    ASSERT_NE(GameObject::Find("child"), nullptr);
    // A slash makes the search follow the hierarchy, so the path and the plain name lead to the
    // same object.
    EXPECT_EQ(GameObject::Find("root/child"), GameObject::Find("child"));
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), GameObject::Find("child"));
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>().size(), 2u);
    // Passing true brings in the Recorder on the inactive object, making three instead of two.
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>(true).size(), 3u);
}

namespace {
// Only an Update of its own; the empty FixedUpdate and LateUpdate are left to the engine.
class UpdateOnly : public MonoBehaviour {
public:
    std::string id;
    void Update() override { g_calls.push_back(id + ".Update"); }
};
}  // namespace

TEST_F(LifecycleTest, BehavioursLeavingAndJoiningDuringAPassKeepTheOrderOfTheRest) {
    Time::fixedDeltaTime = 100.0f;
    Recorder *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    UpdateOnly* quiet = nullptr;
    LoadScene("s", [&] {
        a = Make("a");
        b = Make("b");
        c = Make("c");
        d = Make("d");
        quiet = GameObject::Create("q")->AddComponent<UpdateOnly>();
        quiet->id = "q";
    });
    Step(1, 0.01f);
    Take();
    // a switches b off and on again (b goes to the end), c destroys itself at once.
    a->onUpdate = [&] {
        b->set_enabled(false);
        b->set_enabled(true);
    };
    // Its OnDisable and OnDestroy therefore land in the middle of the pass, right after c.Update,
    // and d must neither be skipped nor run twice.
    c->onUpdate = [&] { Object::DestroyImmediate(c->gameObject()); };
    Step(1, 0.01f);
    // b loses its old place and updates after q, still within this frame. LateUpdate follows the
    // new order and has no entry for c, which is gone, or for q, which has none.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "b.OnDisable", "b.OnEnable", "c.Update", "c.OnDisable",
                                                "c.OnDestroy", "d.Update", "q.Update", "b.Update", "a.LateUpdate",
                                                "d.LateUpdate", "b.LateUpdate"}));
    a->onUpdate = nullptr;
    // Rejoining puts q behind b, so the next frame updates a, d, b, q.
    quiet->set_enabled(false);
    quiet->set_enabled(true);
    Step(1, 0.01f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "d.Update", "b.Update", "q.Update", "a.LateUpdate",
                                                "d.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, RootsKeepTheirOrderAsOthersAreDestroyedNowLaterOrAtUnload) {
    std::vector<GameObject*> roots;
    LoadScene("s", [&] {
        for (const char* name : {"r0", "r1", "r2", "r3", "r4", "r5"}) roots.push_back(GameObject::Create(name));
    });
    // Reads the roots through the active scene, so the result shows the scene's own order and not
    // that of the vector above.
    auto names = [] {
        std::vector<std::string> out;
        for (GameObject* go : SceneManager::GetActiveScene().GetRootGameObjects()) out.push_back(go->name());
        return out;
    };
    // Three ways to go: r4 after a second, r0 and r2 at the end of the frame, r5 at once. Before
    // any step only r5 is missing.
    Object::Destroy(roots[4], 1.0f);
    Object::Destroy(roots[0]);
    Object::Destroy(roots[2]);
    Object::DestroyImmediate(roots[5]);
    EXPECT_EQ(names(), (std::vector<std::string>{"r0", "r1", "r2", "r3", "r4"}));
    Step(1, 0.1f);
    EXPECT_EQ(names(), (std::vector<std::string>{"r1", "r3", "r4"}));
    // With r0 and r2 gone, r3 has moved up from index 3 to 1, so sibling indices are closed up as
    // well.
    EXPECT_EQ(roots[3]->transform()->GetSiblingIndex(), 1);
    StepSeconds(1.0f);
    EXPECT_EQ(names(), (std::vector<std::string>{"r1", "r3"}));
    Ref<GameObject> last(roots[3]);
    // Loading another scene unloads this one and destroys the roots that were left.
    LoadScene("t", [] {});
    EXPECT_FALSE(last);
}

TEST_F(LifecycleTest, EngineSystemsRunInTheTableOrderWhateverOrderTheyWereAdded) {
    // Added against the table's order, one of them while the loop runs its phase.
    std::vector<int> ids;
    ids.push_back(Engine::AddSystem(LoopSystem::Audio, [] { g_calls.push_back("Audio"); }));
    ids.push_back(Engine::AddSystem(LoopSystem::Tweens, [] { g_calls.push_back("Tweens"); }));
    ids.push_back(Engine::AddSystem(LoopSystem::MainThreadQueue, [&ids] {
        g_calls.push_back("MainThreadQueue");
        // Four ids exist once all the systems below are added, so Crowd is added in the first
        // step; from then on the size is 5 and it is not added again.
        if (ids.size() == 4) ids.push_back(Engine::AddSystem(LoopSystem::Crowd, [] { g_calls.push_back("Crowd"); }));
    }));
    ids.push_back(Engine::AddSystem(LoopSystem::TouchControls, [] { g_calls.push_back("TouchControls"); }));
    Make("a");
    // Lets a wake and start, and Crowd join, before the frame that is compared. Two steps make
    // 0.01 s, still below the fixed step of 0.02.
    Engine::Step(0.005f);  // no fixed step yet
    Take();
    Engine::Step(0.005f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"TouchControls", "MainThreadQueue", "Crowd", "a.Update", "Tweens",
                                                "a.LateUpdate", "Audio"}));
    // One callback holds a reference to ids, so it must be removed before this function returns
    // and the vector is gone.
    for (int id : ids) Engine::RemoveSystem(id);
}
