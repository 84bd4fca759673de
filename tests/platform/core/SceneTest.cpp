/*
 * Checks how scenes are swapped: when a load takes effect, what survives it and what an unknown
 * scene does. SetUp registers two scenes, subscribes to sceneLoaded and loads Menu, so each test
 * begins with Menu active. Marker components and the sceneLoaded handler write to one shared list,
 * g_events, which thereby shows the order of destruction and loading. The tests then start loads
 * directly, asynchronously or from within a frame, and step the engine to see the swap.
 */
#include "platform/core/MonoBehaviour.h"
#include "platform/core/SceneManager.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {
std::vector<std::string> g_events;

class Marker : public MonoBehaviour {
public:
    void OnDestroy() override { g_events.push_back(name() + " destroyed"); }
};

class SceneTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // The list is global and outlives a test, so events left from an earlier one have to go
        // before the first load.
        g_events.clear();
        // The order of registration gives the build index: Menu is 0 and Gameplay 1, which the
        // tests rely on when they load or compare by index.
        SceneManager::AddScene("Menu", [] {
            GameObject::Create("MenuObject")->AddComponent<Marker>();
            GameObject* kept = GameObject::Create("Kept");
            kept->AddComponent<Marker>();
            Object::DontDestroyOnLoad(kept);
        });
        SceneManager::AddScene("Gameplay", [] { GameObject::Create("GameObjectInGameplay")->AddComponent<Marker>(); });
        // Subscribed before the first load, otherwise "loaded Menu" would be absent from the
        // events.
        SceneManager::sceneLoaded += [](Scene s, LoadSceneMode) { g_events.push_back("loaded " + s.name()); };
        SceneManager::LoadScene("Menu");
    }
};
}  // namespace

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowedThenSwapsScenes) {
    SceneManager::SetLoadDuration(0.1f);
    auto op = SceneManager::LoadSceneAsync("Gameplay");
    ASSERT_NE(op, nullptr);
    // Has to be set before any stepping: the load lasts 0.1 s and the next step covers a full
    // second, so it would otherwise activate at once.
    op->allowSceneActivation = false;
    bool completed = false;
    op->completed += [&](AsyncOperation*) { completed = true; };

    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_NE(GameObject::Find("MenuObject"), nullptr);

    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Gameplay");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(GameObject::Find("MenuObject"), nullptr);
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
    EXPECT_NE(GameObject::Find("GameObjectInGameplay"), nullptr);
    // The old scene's objects go before sceneLoaded is raised. Kept has a Marker too, so its
    // absence here proves it was never destroyed in between.
    EXPECT_EQ(g_events, (std::vector<std::string>{"loaded Menu", "MenuObject destroyed", "loaded Gameplay"}));
}

TEST_F(SceneTest, ProgressRisesWhileLoading) {
    SceneManager::SetLoadDuration(0.5f);
    auto op = SceneManager::LoadSceneAsync(1);
    // Two steps of 0.125 s reach half of the 0.5 s load, so progress must have risen twice and
    // still be short of the 0.9 hold.
    Step(1, 0.125f);
    float first = op->progress();
    Step(1, 0.125f);
    EXPECT_GT(first, 0.0f);
    EXPECT_GT(op->progress(), first);
    EXPECT_LT(op->progress(), 0.9f);
}

TEST_F(SceneTest, LoadInAFrameHappensAtItsEndAndUnknownScenesAreLogged) {
    ExpectLog(engine::LogType::Error, "Scene 'Nowhere' couldn't be loaded because it has not been added to the build settings.");
    ExpectLog(engine::LogType::Error, "Scene with build index 7 couldn't be loaded because it has not been added to the build settings.");
    SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(log.Contains("Scene 'Nowhere' couldn't be loaded because it has not been added to the build settings."));
    EXPECT_EQ(SceneManager::LoadSceneAsync(7), nullptr);
    EXPECT_TRUE(log.Contains("Scene with build index 7 couldn't be loaded because it has not been added to the build settings."));

    // The loader is destroyed with its scene: what it saw is kept outside it.
    struct Loader : MonoBehaviour {
        void Update() override {
            // Called in the middle of a frame, the load waits for the frame's end, so MenuObject
            // can still be found on the next line.
            SceneManager::LoadScene("Gameplay");
            *sawMenuAfterCall = GameObject::Find("MenuObject") != nullptr;
        }
        bool* sawMenuAfterCall = nullptr;
    };
    bool sawMenuAfterCall = false;
    auto* loader = GameObject::Find("MenuObject")->AddComponent<Loader>();
    // Update writes through this pointer, so it must be set before the first step.
    loader->sawMenuAfterCall = &sawMenuAfterCall;
    Ref<Loader> ref(loader);
    Step();
    EXPECT_TRUE(sawMenuAfterCall);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Gameplay");
    // The Ref tests false once its target is destroyed, where the raw loader pointer would dangle.
    EXPECT_FALSE(ref);
}
