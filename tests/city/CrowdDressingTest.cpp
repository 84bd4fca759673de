/*
 * Checks how city figures are thinned out, placed, dressed and shown by running the real
 * components in a small scene. Build makes the camera and registers the local character, and has
 * to run before a test adds its own objects. Components that act by themselves are then driven
 * with Step, while CrowdsContainer::Set and the trigger handlers are called directly. Results are
 * read back from object state: active flags, positions, the names of shown children and log lines.
 */
#include <gtest/gtest.h>

#include <set>

#include "city/AiNpcOptimizer.h"
#include "city/CrowdsController.h"
#include "city/FrustumCulling.h"
#include "city/NpcRetrive.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "city/RandomCharacterGenerator.h"
#include "city/TalkingPeoplePoints.h"
#include "core/contracts/ILocalCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/packages/character/ThirdPersonController.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {

class LocalPlayer : public MonoBehaviour, public ILocalCharacter {
public:
    bool SeatedInCar() const override { return false; }
};

// The player at the origin with the main camera 2 m behind it, looking along +z.
class CrowdDressingTest : public engine::testing::EngineTest {
protected:
    void Build() {
        LoadScene("City", [this] {
            GameObject* cam = GameObject::Create("Camera");
            cam->set_tag("MainCamera");
            cam->transform()->set_position({0, 1, -2});
            camera = cam->AddComponent<Camera>();
            GameObject* me = GameObject::Create("Player");
            ILocalCharacter::SetLocal(me->AddComponent<LocalPlayer>());
        });
    }
    static GameObject* Figure(Vector3 at) {
        GameObject* go = GameObject::Create("Figure");
        go->transform()->set_position(at);
        return go;
    }
    Camera* camera = nullptr;
    Mesh cube;
};

// A figure goes only when it is both far and unseen: 35 m behind is unseen but near enough and 45
// m ahead is far but in view, so both stay.
TEST_F(CrowdDressingTest, FarCharactersOutOfViewAreSwitchedOffAndStayOff) {
    Build();
    struct Case {
        const char* what;
        Vector3 at;
        bool stays;
    } cases[] = {{"45 m behind", {0, 0, -45}, false},
                 {"45 m ahead in view", {0, 0, 45}, true},
                 {"35 m behind", {0, 0, -35}, true},
                 {"45 m off to the side", {45, 0, 0}, false}};
    std::vector<GameObject*> figures;
    for (const Case& c : cases) {
        GameObject* f = Figure(c.at);
        f->AddComponent<AiNpcOptimizer>();
        figures.push_back(f);
    }
    Step();
    for (size_t i = 0; i < figures.size(); ++i) EXPECT_EQ(figures[i]->activeSelf(), cases[i].stays) << cases[i].what;
    // Turning half round brings the figure at z -45 into view, so the old view direction can no
    // longer be the reason that it is off.
    camera->transform()->set_rotation(Quaternion::Euler(0, 180, 0));
    Step();
    EXPECT_FALSE(figures[0]->activeSelf()) << "a switched-off character is not switched on here";
}

TEST_F(CrowdDressingTest, AFarUnseenPedestrianSwitchesItselfOffOnEveryTenthFrame) {
    Build();
    std::vector<Vector3> corners;
    // The three low bits of i choose the sign on x, y and z: i = 5 is binary 101 and gives (0.5,
    // -0.5, 0.5), so the eight values make the corners of a 1 m cube.
    for (int i = 0; i < 8; ++i) corners.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    cube.set_vertices(corners);
    GameObject::Find("Player")->AddComponent<CapsuleCollider>();
    GameObject::Find("Player")->AddComponent<character::ThirdPersonController>();
    auto make = [&](const char* name, Vector3 at) {
        GameObject* ped = Figure(at);
        ped->set_name(name);
        ped->AddComponent<SkinnedMeshRenderer>()->set_sharedMesh(&cube);
        ped->AddComponent<NpcRetrive>();
        return ped;
    };
    GameObject* far = make("17", {0, 0, -25});
    GameObject* near = make("18", {0, 0, -15});
    GameObject* seen = make("19", {0, 0, 25});
    while (Time::frameCount % 10 != 9) Step();
    // The loop stops on a frame number ending in 9, such as 19, so the far pedestrian must still
    // be on here and go off in the very next Step.
    EXPECT_TRUE(far->activeSelf());
    Step();
    EXPECT_FALSE(far->activeSelf());
    EXPECT_TRUE(near->activeSelf());
    EXPECT_TRUE(seen->activeSelf());
    EXPECT_TRUE(log.Contains("17 - Disabled"));
    EXPECT_TRUE(log.Contains("17 - Enabled"));
}

TEST_F(CrowdDressingTest, EachPointGetsADifferentGroupAndSurplusPointsOrEmptyListsChangeNothing) {
    Build();
    auto* controller = GameObject::Create("Crowds")->AddComponent<CrowdsController>();
    // Groups start at y -100 and the points lie at y 0, so height alone tells a placed group from
    // an unused one.
    for (int i = 0; i < 5; ++i) controller->Crowds.emplace_back(Figure({0, -100, 0})->transform());
    auto* container = GameObject::Create("Stands")->AddComponent<CrowdsContainer>();
    for (int i = 0; i < 3; ++i) container->Points.emplace_back(Figure({10.0f * static_cast<float>(i), 0, 50})->transform());
    container->Set();
    std::set<Transform*> placed;
    for (const auto& g : controller->Crowds)
        if (g->position().y == 0.0f) placed.insert(g.get());
    // A group put on two points would be in the set once and leave fewer than three.
    EXPECT_EQ(placed.size(), 3u);

    // Seven points for five groups: five are filled, once each, and the call ends.
    for (int i = 3; i < 7; ++i) container->Points.emplace_back(Figure({10.0f * static_cast<float>(i), 0, 80})->transform());
    container->Set();
    std::set<float> xs;
    for (const auto& g : controller->Crowds) xs.insert(g->position().x);
    // The seven points lie 10 m apart in x, so five distinct values mean that no two groups share
    // a point.
    EXPECT_EQ(xs.size(), 5u);

    auto* empty = GameObject::Create("Empty")->AddComponent<CrowdsContainer>();
    const Vector3 before = controller->Crowds[0]->position();
    empty->Set();
    // Clearing the list leaves the group objects in the scene. The comparison below therefore goes
    // by name, and needs Find to return the figure that Crowds[0] held.
    controller->Crowds.clear();
    container->Set();
    EXPECT_EQ(GameObject::Find("Figure")->transform()->position(), before);
}

TEST_F(CrowdDressingTest, ALookShowsOneHeadOneOutfitAndTheArmsItsSleevesCallFor) {
    Build();
    // A fixed seed makes the twenty random looks the same on every run of the test.
    Random::InitState(9);
    for (int run = 0; run < 20; ++run) {
        GameObject* model = GameObject::Create("Model");
        model->SetActive(false);  // the look is made when the model wakes, as a template copy does
        auto child = [&](const char* name, GameObject* under = nullptr) {
            GameObject* go = GameObject::Create(name);
            go->transform()->SetParent((under ? under : model)->transform(), false);
            return go;
        };
        std::vector<CharacterSet> heads(2);
        for (CharacterSet& h : heads) {
            h.Root = child("Head");
            h.Masks = {child("Mask", h.Root.get())};
            h.Glasses = {child("Glasses", h.Root.get())};
            h.Hats = {child("Hat", h.Root.get())};
            h.LongHand = child("Long", h.Root.get());
            h.ShortHand = child("Short", h.Root.get());
        }
        auto* look = model->AddComponent<RandomCharacterGenerator>();
        look->Heads = heads;
        // The flag says whether an outfit goes with the long arms: true for the coat, false for
        // the shirt, as the arm checks below expect.
        look->Outfits = {{true, child("Coat")}, {false, child("Shirt")}};
        look->UseGlasses = look->UseHats = true;
        model->SetActive(true);
        Step();  // a tick for the destroyed parts
        int headsShown = 0, outfitsShown = 0, masks = 0;
        // Inactive children are visited too, and activeInHierarchy decides what counts: a part
        // switched on under a hidden head is not shown.
        for (Transform* t : model->GetComponentsInChildren<Transform>(true)) {
            const std::string& n = t->gameObject()->name();
            const bool on = t->gameObject()->activeInHierarchy();
            headsShown += n == "Head" && on;
            outfitsShown += (n == "Coat" || n == "Shirt") && on;
            masks += n == "Mask" && on;
        }
        EXPECT_EQ(headsShown, 1);
        EXPECT_EQ(outfitsShown, 1);
        EXPECT_EQ(masks, 0) << "masks are not allowed";
        const bool coat = look->Outfits[0].Outfit->activeSelf();
        // This reads the generator's own list, where the Root of an unused head may be gone after
        // the tick, hence the null test.
        for (const CharacterSet& h : look->Heads)
            if (h.Root && h.Root->activeSelf()) {
                EXPECT_EQ(h.LongHand->activeSelf(), coat);
                EXPECT_EQ(h.ShortHand->activeSelf(), !coat);
            }
        GameObject::Destroy(model);
    }
}

TEST_F(CrowdDressingTest, TalkingGroupsShowWhileThePlayerIsInsideTheTrigger) {
    Build();
    auto* talk = GameObject::Create("Talk")->AddComponent<TalkingPeoplePoints>();
    GameObject* group = Figure({});
    group->SetActive(false);
    talk->TalkingPpl = {group};
    GameObject* player = GameObject::Create("P");
    // The tag is what sets this collider apart from the stranger's. The object from Build is only
    // named Player and is not used here.
    player->set_tag("Player");
    auto* body = player->AddComponent<CapsuleCollider>();
    GameObject* other = GameObject::Create("O");
    auto* stranger = other->AddComponent<CapsuleCollider>();
    talk->OnTriggerEnter(stranger);
    EXPECT_FALSE(group->activeSelf());
    talk->OnTriggerEnter(body);
    EXPECT_TRUE(group->activeSelf());
    talk->OnTriggerExit(body);
    EXPECT_FALSE(group->activeSelf());
}

}  // namespace
