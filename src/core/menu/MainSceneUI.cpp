/*
 * Prepares the menu's buttons on waking, clears the loading screens and allows back presses a
 * frame end later. Free Play drops a live connection, then loads the gameplay scene in a coroutine
 * that holds activation until the fade's callback. The online button swaps two screens and
 * registers the reverse swap as a back handler.
 */
#include "core/menu/MainSceneUI.h"

#include "core/contracts/LumenInRoomManagerState.h"
#include "core/navigation/BackManager.h"
#include "core/profile/PlayerDataManager.h"
#include "core/screens/BlackFade.h"
#include "core/screens/LoadingScreen.h"
#include "platform/core/SceneManager.h"
#include "platform/net/NetworkClient.h"
#include "platform/sdk/Analytics.h"

using ZQ::Common::BlackFade;

namespace {
bool StoryFinished() { return PlayerDataManager::Data && PlayerDataManager::Data->Progress.FinishedFirstCinematics; }
}  // namespace

void MainSceneUI::Awake() { Open(); }

engine::Task<> MainSceneUI::Open() {
    if (FreePlayBttn) FreePlayBttn->onClick.AddListener(engine::Bind(this, &MainSceneUI::FreePlay));
    if (MultiplayerBttn) {
        MultiplayerBttn->onClick.AddListener(engine::Bind(this, &MainSceneUI::OpenOnline));
        MultiplayerBttn->set_interactable(StoryFinished());
    }
    LoadingScreen::HideSimpleLoading();
    LoadingScreen::HideLoading();
    co_await engine::WaitForEndOfFrame{};
    ZQ::BackManager::SetCanBack(true, nullptr);
}

void MainSceneUI::FreePlay() {
    if (loading) return;
    loading = true;
    if (engine::NetworkClient::IsConnected()) {
        // Set before disconnecting, so code reacting to the disconnect can already read it.
        ZQ::Lumen::LumenInRoomManagerState::DisconnectedIntentionally = true;
        engine::NetworkClient::Disconnect();
    }
    BlackFade::FadeOutOnSceneLoad = true;
    LoadingScreen::ShowLoading();
    engine::Analytics::LogEvent(StoryFinished() ? "free_play_freeroam" : "free_play_mission");
    StartCoroutine(LoadScene("Gameplay"));
}

void MainSceneUI::OpenOnline() {
    if (MainScreen) MainScreen->SetActive(false);
    if (MultiplayerScreen) MultiplayerScreen->SetActive(true);
    // Passing this as owner lets the back manager drop the handler unrun once this menu is gone.
    ZQ::BackManager::RegisterBack(engine::Bind(this, &MainSceneUI::CloseOnline), this);
}

void MainSceneUI::CloseOnline() {
    if (MainScreen) MainScreen->SetActive(true);
    if (MultiplayerScreen) MultiplayerScreen->SetActive(false);
}

engine::Coroutine MainSceneUI::LoadScene(std::string sceneName) {
    co_await engine::NextFrame{};
    auto load = engine::SceneManager::LoadSceneAsync(sceneName);
    if (!load) co_return;
    // With activation held back, the wait below ends at 0.89 rather than at full progress.
    load->allowSceneActivation = false;
    ZQ::BackManager::SetCanBack(false, nullptr);
    // This local hides the member of the same name. The raw pointer stays valid during the wait
    // because load lives in the coroutine.
    const engine::AsyncOperation* loading = load.get();
    co_await engine::WaitUntil{[loading] { return loading->progress() >= 0.89f; }};
    // The callback holds its own copy of load, as the coroutine may end before it runs.
    BlackFade::FadeIn([load] { load->allowSceneActivation = true; }, 0.1f, engine::Ease::InOutSine);
}
