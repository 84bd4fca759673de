/*
 * Checks what copying an object tree does to its fields, references, listeners and callbacks.
 * BuildTurret makes a small tree with references both into itself and out of it, and serves as a
 * live original as well as the builder of a template. Turret counts its Awake calls, which tells a
 * template that never ran from a copy that did. The last test turns to assets, which Resources
 * owns and Destroy may not free.
 */
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Resources.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {
class Turret : public MonoBehaviour {
public:
    Ref<Transform> barrel;       // inside the tree: remapped
    Ref<GameObject> outside;     // outside the tree: kept
    std::vector<Ref<Transform>> muzzles;
    int damage = 0;
    // A plain field, so a copy inherits the original's count before its own Awake adds one.
    int awakes = 0;
    void Awake() override { ++awakes; }
};

// The child is moved up by 1 and muzzles lists both child and root, so remapping is tested for
// each. A null target is allowed and leaves outside empty.
GameObject* BuildTurret(GameObject* target) {
    GameObject* root = GameObject::Create("Turret");
    GameObject* barrel = GameObject::Create("Barrel");
    barrel->transform()->SetParent(root->transform(), false);
    barrel->transform()->set_localPosition({0, 1, 0});
    auto* t = root->AddComponent<Turret>();
    t->barrel = barrel->transform();
    t->outside = target;
    t->muzzles = {barrel->transform(), root->transform()};
    t->damage = 7;
    return root;
}

class InstantiateTest : public engine::testing::EngineTest {};
}  // namespace

TEST_F(InstantiateTest, CopyRemapsReferencesIntoTheCopyAndKeepsOutsideOnes) {
    GameObject* target = GameObject::Create("Target");
    GameObject* original = BuildTurret(target);
    GameObject* copy = Object::Instantiate(original, Vector3(5, 0, 0), Quaternion::identity());

    auto* t = copy->GetComponent<Turret>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(copy->name(), "Turret(Clone)");
    EXPECT_EQ(t->damage, 7);
    EXPECT_EQ(t->barrel.get(), copy->transform()->Find("Barrel"));
    EXPECT_NE(t->barrel.get(), original->transform()->Find("Barrel"));
    EXPECT_EQ(t->outside.get(), target);
    ASSERT_EQ(t->muzzles.size(), 2u);
    EXPECT_EQ(t->muzzles[1].get(), copy->transform());
    // The root's (5, 0, 0) plus the barrel's local (0, 1, 0).
    EXPECT_EQ(t->barrel->position(), Vector3(5, 1, 0));
    EXPECT_EQ(t->awakes, 2);  // the original's count, copied, plus the copy's own Awake
    // The copy is independent of its original.
    Object::DestroyImmediate(original);
    // Had the reference still pointed into the original tree, it would have become null here.
    EXPECT_TRUE(t->barrel);
}

TEST_F(InstantiateTest, TemplatesNeverRunAndCopiesOfThemDo) {
    Resources::RegisterTemplate("Props/Turret", [] { return BuildTurret(nullptr); });
    GameObject* tmpl = Resources::Load<GameObject>("Props/Turret");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->GetComponent<Turret>()->awakes, 0);
    EXPECT_FALSE(tmpl->activeInHierarchy());
    // Templates are hidden from searches too; once the copy exists, the same search finds it.
    EXPECT_EQ(Object::FindObjectOfType<Turret>(), nullptr);

    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->set_position({0, 0, 10});
    // Given a component, Instantiate copies the whole object and returns the matching component of
    // the copy.
    Turret* copy = Object::Instantiate(tmpl->GetComponent<Turret>(), parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->awakes, 1);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    // The copy keeps its local pose under the new parent: (0, 0, 10) plus (0, 1, 0).
    EXPECT_EQ(copy->barrel->position(), Vector3(0, 1, 10));
    EXPECT_EQ(Object::FindObjectOfType<Turret>(), copy);
    EXPECT_EQ(Resources::Load<GameObject>("Props/Turret"), tmpl);  // built once
    EXPECT_EQ(Resources::Load<GameObject>("Props/Missing"), nullptr);
}

TEST_F(InstantiateTest, NullOriginalIsLoggedAndReturnsNull) {
    ExpectLog(engine::LogType::Error, "The Object you want to instantiate is null.");
    // A typed null, since a bare nullptr would not say which kind of object to copy.
    GameObject* none = nullptr;
    EXPECT_EQ(Object::Instantiate(none), nullptr);
    EXPECT_TRUE(log.Contains("The Object you want to instantiate is null."));
}

namespace {
class Panel : public MonoBehaviour {
public:
    Action<> clicked;  // wired when the template is built
    int hits = 0;
    void OnClick() { ++hits; }
};
}  // namespace

TEST_F(InstantiateTest, WiredListenersFollowTheCopyAndRuntimeOnesStayBehind) {
    GameObject* tmpl = GameObject::Create("Row");
    auto* panel = tmpl->AddComponent<Panel>();
    panel->clicked += Bind(panel, &Panel::OnClick);
    int runtime = 0;
    // A lambda names no component that could be swapped for its copy, so it stays with the
    // original only. The bound method above is rebound to the copy's own Panel.
    panel->clicked += [&runtime] { ++runtime; };

    auto* copy = Object::Instantiate(panel);
    copy->clicked();
    EXPECT_EQ(copy->hits, 1);
    EXPECT_EQ(panel->hits, 0);
    EXPECT_EQ(runtime, 0);
    panel->clicked();
    EXPECT_EQ(panel->hits, 1);
    EXPECT_EQ(runtime, 1);
}

TEST_F(InstantiateTest, DestroyingAnAssetNullsItsHandlesAndLeavesItToItsOwner) {
    struct Asset : ScriptableObject {};
    Resources::Add("Data/Thing", std::make_unique<Asset>());
    Ref<Asset> handle(dynamic_cast<Asset*>(Resources::Load<ScriptableObject>("Data/Thing")));
    ASSERT_TRUE(handle);
    // Takes effect during the step: the handle then reads as null although Resources still holds
    // the unique_ptr, which must remain the only one to delete the object.
    Object::Destroy(handle);
    Step();
    EXPECT_FALSE(handle);
    Resources::Clear();  // the owner frees it, once
}
