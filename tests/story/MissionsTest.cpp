/*
 * Checks how cutscenes are created, replaced and removed, and how free play is hidden while they
 * run, against a small gameplay scene built in code. The fixture fills a SceneRefs with
 * stand-alone objects and gives a MissionsManager one mission; the tests then reach both through
 * their Instance() calls. Cutscene tests make their calls, run Step(), and then count loaded
 * objects by name, while the last test reads the state of the scene pieces directly.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/core/Resources.h"
#include "platform/testing/EngineTest.h"
#include "story/MissionsManager.h"
#include "story/SceneRefs.h"

using namespace engine;

namespace {

class MissionsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // Both templates have to be registered before the scene callback runs, because it loads
        // them by these same paths to fill the mission.
        Resources::RegisterTemplate("Tests/Cutscene-A", [] { return GameObject::Create("Cutscene-A"); });
        Resources::RegisterTemplate("Tests/Cutscene-B", [] { return GameObject::Create("Cutscene-B"); });
        LoadScene("Gameplay", [this] {
            hud = GameObject::Create("HUD")->AddComponent<CanvasGroup>();
            car = GameObject::Create("CarCamera");
            stores = GameObject::Create("StorePoints");
            radio = GameObject::Create("RadioButton");
            auto* refs = GameObject::Create("SceneRefs")->AddComponent<SceneRefs>();
            refs->GameplayUIRoot = hud;
            refs->CarCamera = car->AddComponent<VDM_Camera>();
            refs->StorePoints = stores;
            refs->RadioButton = radio;
            auto* traffic = GameObject::Create("Traffic")->AddComponent<TrafficSystem>();
            traffic->CarsContainer = GameObject::Create("Cars");
            refs->TrafficCarsSystem = traffic;
            item = GameObject::Create("Hospital")->AddComponent<Tolvek::MiniMap::MiniMapItem>();
            refs->MiniMapItems.emplace_back(item);
            auto* missions = GameObject::Create("MissionsManager")->AddComponent<MissionsManager>();
            // Mission 0 holds A at index 0 and B at index 1, so (0, 1) selects B, while (0, 2) and
            // (1, 0) are each one past the end.
            missions->Missons.push_back(Mission{CinematicSequence{
                {Resources::Load<GameObject>("Tests/Cutscene-A"), Resources::Load<GameObject>("Tests/Cutscene-B")}}});
        });
    }
    // Compares the full name, so "Cutscene-A(Clone)" counts instances and not the template object,
    // which is named plain "Cutscene-A".
    static int Count(const char* name) {
        int n = 0;
        detail::VisitLoadedObjects(false, [&](GameObject* go) {
            if (go->name() == name) ++n;
            return true;
        });
        return n;
    }

    // Set inside the scene callback and null until it has run. The fixture only borrows these
    // pointers and never deletes them.
    CanvasGroup* hud = nullptr;
    GameObject* car = nullptr;
    GameObject* stores = nullptr;
    GameObject* radio = nullptr;
    Tolvek::MiniMap::MiniMapItem* item = nullptr;
};

// The chain keeps one live cutscene: a second creation replaces the first, removing keeps the
// indices for a retry, and every creation hides free play.
TEST_F(MissionsTest, OneLiveCutsceneWhoseIndicesOutliveIt) {
    MissionsManager* missions = MissionsManager::Instance();
    missions->InstantiateCutscene(0, 1);
    missions->InstantiateCutscene(0, 1);
    // Counting after Step() means the replaced cutscene need not vanish within the call itself.
    // Had the second call not replaced the first, the count would be 2.
    Step();
    EXPECT_EQ(Count("Cutscene-B(Clone)"), 1);
    EXPECT_EQ(hud->alpha(), 0.0f);
    EXPECT_FALSE(stores->activeSelf());

    missions->InstantiateCutscene(0, 0);
    Step();
    EXPECT_EQ(Count("Cutscene-B(Clone)"), 0);
    EXPECT_EQ(Count("Cutscene-A(Clone)"), 1);

    missions->RemoveCutsceneObject();
    missions->RemoveCutsceneObject();  // nothing live: nothing to do
    Step();
    EXPECT_EQ(Count("Cutscene-A(Clone)"), 0);
    EXPECT_EQ(missions->CurrentMission, 0);
    EXPECT_EQ(missions->CurrentCutscene, 0);
}

// Indices the missions do not hold create nothing and keep the last cutscene's.
TEST_F(MissionsTest, UnknownCutsceneIsLoggedAndLeavesTheIndices) {
    MissionsManager* missions = MissionsManager::Instance();
    missions->InstantiateCutscene(0, 1);
    ExpectLog(LogType::Warning, "[MissionsManager]::InstantiateCutscene(): No cutscene 2 in mission 0");
    ExpectLog(LogType::Warning, "[MissionsManager]::InstantiateCutscene(): No cutscene 0 in mission 1");
    missions->InstantiateCutscene(0, 2);
    missions->InstantiateCutscene(1, 0);
    Step();
    // The cutscene from the valid (0, 1) call must still be live: a rejected request may not
    // remove it first.
    EXPECT_EQ(Count("Cutscene-B(Clone)"), 1);
    EXPECT_EQ(missions->CurrentCutscene, 1);
}

TEST_F(MissionsTest, DisableAllHidesFreePlayAndTheHudStopsCatchingTouches) {
    SceneRefs* refs = SceneRefs::Instance();
    refs->DisableAll();
    EXPECT_EQ(hud->alpha(), 0.0f);
    EXPECT_FALSE(hud->interactable());
    EXPECT_FALSE(hud->blocksRaycasts());
    EXPECT_FALSE(car->activeSelf());
    EXPECT_FALSE(radio->activeSelf());
    // The cars container and the traffic system sit on separate objects, neither parented to the
    // other here, so each needs its own check.
    EXPECT_FALSE(refs->TrafficCarsSystem->CarsContainer->activeSelf());
    EXPECT_FALSE(refs->TrafficCarsSystem->gameObject()->activeSelf());
    EXPECT_FALSE(item->enabled());

    refs->EnableDisableUI(true);
    EXPECT_EQ(hud->alpha(), 1.0f);
    EXPECT_TRUE(hud->interactable());
    EXPECT_TRUE(hud->blocksRaycasts());
}

}  // namespace
