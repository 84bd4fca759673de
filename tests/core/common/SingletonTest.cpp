/*
 * Checks two ways of reaching a component through a static Instance(): Instancer only finds one
 * that already exists, while Singleton makes one when there is none. The tests destroy, hide, copy
 * and reload objects to see when a found instance is given up. The two differ most after a
 * destruction: an Instancer goes on to find another instance, but a Singleton stays null.
 */
#include "core/common/Instancer.h"
#include "core/common/Singleton.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {
class Registry : public ZQ::Common::Instancer<Registry> {
public:
    // Tells instances apart, so a test can see which scene or copy one came from.
    int scene = 0;
};

class Manager : public ZQ::Common::Singleton<Manager> {};

// Registers itself at creation, before anything searches for it.
class SelfRegistering : public ZQ::Common::Instancer<SelfRegistering> {
public:
    void Awake() override { RegisterInstance(); }
};

class SingletonTest : public engine::testing::EngineTest {};

// The object is created inside the callback, so it appears when the scene loads and not when it is
// added. The id is captured by value because the callback outlives this call.
void AddRegistryScene(const std::string& name, int id) {
    SceneManager::AddScene(name, [id] { GameObject::Create("Registry")->AddComponent<Registry>()->scene = id; });
}
}  // namespace

TEST_F(SingletonTest, InstancerFindsActiveInstancesOnlyAndFindsTheNextSceneOne) {
    EXPECT_EQ(Registry::Instance(), nullptr);  // nothing is ever created
    EXPECT_TRUE(log.Entries().empty());
    AddRegistryScene("one", 1);
    AddRegistryScene("two", 2);
    SceneManager::LoadScene("one");
    ASSERT_NE(Registry::Instance(), nullptr);
    EXPECT_EQ(Registry::Instance()->scene, 1);
    EXPECT_TRUE(Registry::HasInstance());
    SceneManager::LoadScene("two");
    // Asked before Instance(), which would search again and find the second scene's object.
    EXPECT_TRUE(Registry::IsDestroyed());
    EXPECT_EQ(Registry::Instance()->scene, 2);

    Registry::Instance()->gameObject()->SetActive(false);
    // An instance found earlier is still returned while inactive; only a new search passes over
    // inactive objects.
    Object::DestroyImmediate(Registry::Instance()->gameObject());
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Registry>();
    EXPECT_EQ(Registry::Instance(), nullptr);
}

TEST_F(SingletonTest, InstancerFindsACopyOnceTheOriginalIsGone) {
    GameObject* original = GameObject::Create("Registry");
    original->AddComponent<Registry>()->scene = 1;
    ASSERT_EQ(Registry::Instance()->scene, 1);
    GameObject* copy = Object::Instantiate(original);
    copy->GetComponent<Registry>()->scene = 2;
    // Destruction takes effect at once, so the next read must already search again, with no frame
    // in between.
    Object::DestroyImmediate(original);
    ASSERT_NE(Registry::Instance(), nullptr);
    EXPECT_EQ(Registry::Instance()->scene, 2);
    Object::DestroyImmediate(copy);
    EXPECT_EQ(Registry::Instance(), nullptr);
}

TEST_F(SingletonTest, DestroyingADuplicateLeavesTheLiveInstance) {
    AddRegistryScene("one", 1);
    SceneManager::LoadScene("one");
    // Read before the duplicate exists, which settles which instance is the live one.
    Registry* live = Registry::Instance();
    auto* duplicate = GameObject::Create("Duplicate")->AddComponent<Registry>();
    Object::DestroyImmediate(duplicate->gameObject());
    EXPECT_EQ(Registry::Instance(), live);

    Manager* m = Manager::Instance();
    // A Singleton has more to lose here: if the duplicate's end were taken for the live one's,
    // Instance() would be null from then on.
    auto* extra = GameObject::Create("Extra")->AddComponent<Manager>();
    Object::DestroyImmediate(extra->gameObject());
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_FALSE(log.Contains("[Manager] is already destroyed. Returning null. Please check HasInstance first before accessing instance in destructor."));
}

TEST_F(SingletonTest, SingletonIsCreatedOnceAndStaysNullAfterItsDestruction) {
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name(), "[Manager]");
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"A New Instance of [Manager] Created."});
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_EQ(log.Count("A New Instance of [Manager] Created."), 1);

    Object::DestroyImmediate(m->gameObject());
    // Removes the creation message, so that the single entry expected below can only come from the
    // next read.
    log.Clear();
    EXPECT_EQ(Manager::Instance(), nullptr);
    // The type's full name, here inside the test's unnamed namespace.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, LogType::Log);
    // Only part of the message is compared, because compilers spell an unnamed namespace in a type
    // name differently.
    EXPECT_NE(log.Entries()[0].message.find("Manager] is already destroyed. Returning null."), std::string::npos);
    EXPECT_EQ(Manager::Instance(), nullptr);  // no new object either
    EXPECT_EQ(GameObject::Find("[Manager]"), nullptr);
}

TEST_F(SingletonTest, InstancersQuitForGood) {
    AddRegistryScene("one", 1);
    SceneManager::LoadScene("one");
    ASSERT_NE(Registry::Instance(), nullptr);
    // Quitting is final: an instance was found just before, yet the next read gives null.
    Application::Quit();
    EXPECT_EQ(Registry::Instance(), nullptr);
}

TEST_F(SingletonTest, AComponentCanRegisterItselfWhenCreated) {
    GameObject* go = GameObject::Create("Self");
    go->SetActive(false);
    auto* self = go->AddComponent<SelfRegistering>();
    EXPECT_EQ(SelfRegistering::Instance(), nullptr);  // inactive: not awoken, not found
    go->SetActive(true);
    // The last call to Instance() found nothing, so a true answer here must come from the
    // registration in Awake().
    EXPECT_TRUE(SelfRegistering::HasInstance());
    EXPECT_EQ(SelfRegistering::Instance(), self);
}
