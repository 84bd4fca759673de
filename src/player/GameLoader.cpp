/*
 * Puts the local player into the gameplay scene. Awake picks one of three starts: the cutscene
 * coroutine, a networked character and car, or a local character without a car. The two playing
 * starts take their pose from SpawnPointFor and create nothing when it returns null or when there
 * is no player data. The spawn index and the cinematics flag are static, so they must hold the
 * right values before Awake runs.
 */
#include "player/GameLoader.h"

#include <string>

#include "city/VDM_AICarController.h"
#include "core/data/GameCars.h"
#include "core/navigation/BackManager.h"
#include "core/profile/PlayerDataManager.h"
#include "core/screens/BlackFade.h"
#include "core/screens/LoadingScreen.h"
#include "online/MultiplayerScreen.h"
#include "platform/core/Debug.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/core/Resources.h"
#include "platform/core/StaticState.h"
#include "platform/json/JsonUtility.h"
#include "platform/math/Random.h"
#include "platform/net/NetworkClient.h"
#include "story/MissionsManager.h"
#include "story/SceneRefs.h"
#include "story/minimap/MiniMap.h"

namespace ZQ {
namespace {
// The lobby's last choice outlives scenes, not runs.
[[maybe_unused]] const bool kReset = engine::StaticState::OnReset([] {
    GameLoader::SpawnPointIndex = 0;
    GameLoaderState::StartWithCinematics = false;
});

// Any selection other than Vozudi, including a value the game does not know, gets the Rerir
// template.
const char* CharacterResource(const PlayerData& data) {
    return data.SelectedCharacter != Character::Vozudi ? GameLoader::RerirResource : GameLoader::VozudiResource;
}

// The fallback name is drawn anew on each call and not stored in the profile, so two calls may
// give different names.
std::string PlayerName(const PlayerData& data) {
    if (!data.Profile.DisplayName.empty()) return data.Profile.DisplayName;
    return "Player" + std::to_string(engine::Random::Range(1, 568));
}
}  // namespace

void GameLoader::Awake() {
    // Nothing of the last scene's chase is called or chased in this one.
    Tolvek::PoliceSystem::VDM_AICarController::ResetChase();
    // This branch returns before the SetCanBack and loading screen calls below. StartCinematics
    // hides the loading screens itself.
    if (StartWithCinematics) {
        StartCoroutine(StartCinematics());
        if (auto* map = Tolvek::MiniMap::MiniMap::Instance()) map->SetTarget(CharacterPlaceholder.get());
        return;
    }
    if (engine::NetworkClient::InRoom())
        StartOnline();
    else
        StartOffline();
    BackManager::SetCanBack(true, nullptr);
    LoadingScreen::HideLoading();
    LoadingScreen::HideSimpleLoading();
}

PlayerSpawnPoint* GameLoader::SpawnPointFor(int index) const {
    // A negative index, or one at or past the end, becomes 0: with four points, 4 and -1 both
    // select point 0. An empty list also passes through here and then yields null below.
    if (index < 0 || static_cast<size_t>(index) >= SpawnPoints.size()) {
        engine::Debug::LogWarning("[GameLoader]: SpawnPointIndex " + std::to_string(index) + " is outside the " +
                                  std::to_string(SpawnPoints.size()) + " spawn points, using spawn point 0.");
        index = 0;
    }
    // The fallback to point 0 covers a bad index, not a bad point: a chosen point without a
    // CharacterPoint gives null, and the callers then create nothing.
    PlayerSpawnPoint* point = SpawnPoints.empty() ? nullptr : SpawnPoints[static_cast<size_t>(index)].get();
    if (!point || !point->CharacterPoint) engine::Debug::LogError("[GameLoader]: The scene has no spawn point.");
    return point && point->CharacterPoint ? point : nullptr;
}

void GameLoader::StartOnline() {
    // Comes before the early returns, so the message queue is switched on even when no character
    // can be created.
    engine::NetworkClient::set_IsMessageQueueRunning(true);
    engine::Debug::Log("SpawnPointIndex  = " + std::to_string(SpawnPointIndex));
    const PlayerData* data = PlayerDataManager::Data.get();
    PlayerSpawnPoint* point = SpawnPointFor(SpawnPointIndex);
    if (!data || !point) return;
    const engine::Transform* at = point->CharacterPoint.get();
    // The look goes first as JSON, then the name. A player without custom data sends a
    // default-built look, so the first value is a string either way.
    engine::NetData look{
        engine::JsonUtility::ToJson(data->CharacterCustomData ? *data->CharacterCustomData : ::CharacterCustomData{}),
        PlayerName(*data)};
    engine::NetworkClient::Instantiate(CharacterResource(*data), at->position(), at->rotation(), 0, look);

    const auto& owned = data->Cars.CarsList;
    const int selected = Lumen::MultiplayerScreen::SelectedCarIndex;
    // The character already exists here, so a bad index costs just the car. With three owned cars,
    // index 3 is refused, and so is -1.
    if (selected < 0 || static_cast<size_t>(selected) >= owned.size()) {
        engine::Debug::LogWarning("[GameLoader]: Selected car index " + std::to_string(selected) + " is outside the " +
                                  std::to_string(owned.size()) + " owned cars, no car is created.");
        return;
    }
    const CarData& car = owned[static_cast<size_t>(selected)];
    const CarInfo info = GameCars::GetCarInfo(car.Id);
    if (info.Path.empty() || !point->CarPoint) {
        engine::Debug::LogWarning("[GameLoader]: No catalogue car '" + car.Id + "' to create.");
        return;
    }
    // CarController::ApplyLook on the other clients reads this string as the first instantiation
    // value and shows the default look when it is longer than kMaxLookJson.
    const std::string carLook = car.CustomData ? engine::JsonUtility::ToJson(*car.CustomData)
                                               : engine::JsonUtility::ToJson(CarCustomization::CarCustomData{});
    engine::NetworkClient::Instantiate(info.Path, point->CarPoint->position(), point->CarPoint->rotation(), 0,
                                       engine::NetData{carLook});
}

void GameLoader::StartOffline() {
    const PlayerData* data = PlayerDataManager::Data.get();
    // Offline play ignores SpawnPointIndex, which belongs to the lobby.
    PlayerSpawnPoint* point = SpawnPointFor(0);
    if (!data || !point) return;
    const char* path = CharacterResource(*data);
    engine::GameObject* character = engine::Resources::Load<engine::GameObject>(path);
    if (!character) {
        engine::Debug::LogError(std::string("[GameLoader]: No character template '") + path + "'.");
        return;
    }
    engine::GameObject* copy = engine::Object::Instantiate(character);
    copy->transform()->set_position(point->CharacterPoint->position());
    copy->transform()->set_rotation(point->CharacterPoint->rotation());
}

engine::Coroutine GameLoader::StartCinematics() {
    LoadingScreen::HideLoading();
    LoadingScreen::HideSimpleLoading();
    Common::BlackFade::ShowImmediate();
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    // Either singleton may be absent; the routine carries on regardless, so the black is still
    // lifted at the end.
    if (SceneRefs* refs = SceneRefs::Instance()) refs->DisableAll();
    if (MissionsManager* missions = MissionsManager::Instance()) missions->InstantiateCutscene(0, 0);
    co_await engine::WaitForEndOfFrame{};
    Common::BlackFade::FadeOut(nullptr, 0.5f, engine::Ease::InOutSine);
}

}  // namespace ZQ
