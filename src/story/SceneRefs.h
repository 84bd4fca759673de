#pragma once
// The parts of the gameplay scene a cutscene hides: HUD, cameras, traffic, pedestrians, police,
// shop entrances, mini-map icons and radio. DisableAll hides them in one call; the story's steps
// show the ones they need again.
#include <vector>

#include "city/PlayerPedsSpawner.h"
#include "city/CrimeManager.h"
#include "city/traffic/TrafficSystem.h"
#include "core/common/Instancer.h"
#include "platform/packages/character/ThirdPersonCamera.h"
#include "platform/packages/vehicle/VDM_Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "story/minimap/MiniMapItem.h"

class SceneRefs : public ZQ::Common::Instancer<SceneRefs> {
public:
    engine::Ref<engine::VDM_Camera> CarCamera;
    engine::Ref<engine::character::ThirdPersonCamera> CharacterCamera;
    engine::Ref<engine::GameObject> StorePoints;
    engine::Ref<TrafficSystem> TrafficCarsSystem;
    engine::Ref<PlayerPedsSpawner> PedsSpawner;
    engine::Ref<engine::GameObject> NPCPeds;
    engine::Ref<Tolvek::PoliceSystem::CrimeManager> CrimeManager;
    engine::Ref<engine::CanvasGroup> GameplayUIRoot;
    engine::Ref<engine::GameObject> IAPPanel;
    engine::Ref<engine::GameObject> WeaponSwitcher;
    engine::Ref<engine::GameObject> ExitCarBttn;
    engine::Ref<engine::GameObject> RadioButton;
    std::vector<engine::Ref<Tolvek::MiniMap::MiniMapItem>> MiniMapItems;

    // Hides free play for a cutscene. A reference the scene leaves unset is skipped.
    void DisableAll();
    // The HUD shown, interactable and catching touches, or none of these.
    void EnableDisableUI(bool state);
    void EnableDisableMiniMapItems(bool enable);
};
