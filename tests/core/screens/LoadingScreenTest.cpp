#include <gtest/gtest.h>

#include <memory>

#include "core/screens/BlackFade.h"
#include "core/screens/LoadingScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/testing/EngineTest.h"
#include "platform/tween/TweenManager.h"

using namespace engine;
using ZQ::Common::BlackFade;

namespace {

// The start-up scene's loading screen: a full screen and a small one with a circle.
LoadingScreen* PlaceLoadingScreen() {
    GameObject* root = GameObject::Create("Loading-Screen");
    GameObject* main = GameObject::Create("Main");
    main->transform()->SetParent(root->transform());
    GameObject* simple = GameObject::Create("Simple");
    simple->transform()->SetParent(root->transform());
    GameObject* circle = GameObject::Create("Circle");
    circle->transform()->SetParent(simple->transform());
    root->SetActive(false);  // wired before it wakes, as a scene is built
    auto* screen = root->AddComponent<LoadingScreen>();
    screen->MainLoadingScreen = main;
    screen->SimpleLoadingScreen = simple;
    screen->LoadingCircle = circle->transform();
    root->SetActive(true);
    return screen;
}

// Leaves for another scene as the menus do: loading screen, held load, a short fade to black
// whose end lets the scene in.
class SceneChanger : public MonoBehaviour {
public:
    std::shared_ptr<AsyncOperation> operation;
    void Leave(const char* scene) { StartCoroutine(Change(scene)); }

private:
    Coroutine Change(const char* scene) {
        BlackFade::FadeOutOnSceneLoad = true;
        LoadingScreen::ShowLoading();
        operation = SceneManager::LoadSceneAsync(scene);
        operation->allowSceneActivation = false;
        co_await WaitUntil{[this] { return operation->progress() >= 0.89f; }};
        auto op = operation;
        BlackFade::FadeIn([op] { op->allowSceneActivation = true; }, 0.1f, Ease::InOutSine);
    }
};

// The arriving scene hides the loading screen itself when it starts.
class Arrival : public MonoBehaviour {
public:
    void Start() override { LoadingScreen::HideLoading(); }
};

class LoadingScreenTest : public engine::testing::EngineTest {
protected:
    void AddScenes(bool withLoadingScreen) {
        SceneManager::AddScene("Startup", [this, withLoadingScreen] {
            if (withLoadingScreen) screen = PlaceLoadingScreen();
            changer = GameObject::Create("Changer")->AddComponent<SceneChanger>();
        });
        SceneManager::AddScene("Gameplay", [] { GameObject::Create("Arrival")->AddComponent<Arrival>(); });
        SceneManager::SetLoadDuration(0.5f);
        SceneManager::LoadScene("Startup");
    }
    LoadingScreen* screen = nullptr;
    SceneChanger* changer = nullptr;
};

TEST_F(LoadingScreenTest, HeldSceneChangeThroughTheLoadingOverlay) {
    AddScenes(true);
    EXPECT_FALSE(screen->MainLoadingScreen->activeSelf());
    changer->Leave("Gameplay");
    EXPECT_TRUE(screen->MainLoadingScreen->activeSelf());

    StepSeconds(0.4f);  // still loading: nothing black yet
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Startup");
    EXPECT_FALSE(BlackFade::Instance()->IsTweening() || BlackFade::Instance()->IsBlackOn());

    StepSeconds(0.2f);  // loaded to 0.9 and held; the fade to black has begun
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Startup");
    EXPECT_TRUE(BlackFade::Instance()->IsTweening());

    StepSeconds(0.15f);  // black: the scene comes in, and the black starts to lift
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Gameplay");
    EXPECT_FALSE(BlackFade::FadeOutOnSceneLoad);
    EXPECT_FALSE(screen->MainLoadingScreen->activeSelf());  // hidden by the new scene
    EXPECT_TRUE(BlackFade::Instance()->IsBlackOn());

    StepSeconds(0.55f);
    EXPECT_FALSE(BlackFade::Instance()->IsBlackOn());
    EXPECT_FALSE(BlackFade::Instance()->image->enabled());
    EXPECT_EQ(LoadingScreen::Instance(), screen);  // kept across the load
}

TEST_F(LoadingScreenTest, WithoutALoadingScreenTheSceneChangeStillGoesOn) {
    ExpectLog(engine::LogType::Warning, "[LoadingScreen]::ShowLoading(): no loading screen in the scene.");
    ExpectLog(engine::LogType::Warning, "[LoadingScreen]::HideLoading(): no loading screen in the scene.");
    AddScenes(false);
    changer->Leave("Gameplay");
    StepSeconds(1.5f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Gameplay");
    EXPECT_TRUE(log.Contains("[LoadingScreen]::ShowLoading(): no loading screen in the scene."));
    EXPECT_TRUE(log.Contains("[LoadingScreen]::HideLoading(): no loading screen in the scene."));
}

TEST_F(LoadingScreenTest, SimpleLoadingSpinsUntilHiddenAndEveryShowAddsASpin) {
    screen = PlaceLoadingScreen();
    Transform* circle = screen->LoadingCircle;
    LoadingScreen::ShowSimpleLoading();
    EXPECT_TRUE(screen->SimpleLoadingScreen->activeSelf());
    StepSeconds(1.0f);  // a quarter turn clockwise
    EXPECT_NEAR(circle->localEulerAngles().z, 270.0f, 0.5f);

    LoadingScreen::ShowSimpleLoading();
    StepSeconds(1.0f);  // two spins: half a turn more
    EXPECT_NEAR(circle->localEulerAngles().z, 90.0f, 0.5f);

    LoadingScreen::HideSimpleLoading();
    const float angle = circle->localEulerAngles().z;
    EXPECT_FALSE(screen->SimpleLoadingScreen->activeSelf());
    EXPECT_FALSE(TweenManager::IsTweening(circle));
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(circle->localEulerAngles().z, angle);
}

TEST_F(LoadingScreenTest, ASecondLoadingScreenRemovesItself) {
    screen = PlaceLoadingScreen();
    PlaceLoadingScreen();
    Step();
    EXPECT_EQ(LoadingScreen::Instance(), screen);
    EXPECT_EQ(Object::FindObjectsOfType<LoadingScreen>().size(), 1u);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
