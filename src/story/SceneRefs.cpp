/*
 * Hides the parts of free play, each in the way its type needs: scene objects are deactivated, the
 * HUD is faded and blocked through its canvas group, and mini-map items are only disabled as
 * components.
 */
#include "story/SceneRefs.h"

#include <type_traits>

namespace {
template <class T> void Hide(const engine::Ref<T>& ref) {
    if (!ref) return;
    // A GameObject is switched directly, a component through its owner. The choice is made at
    // compile time because the two types offer different calls.
    if constexpr (std::is_same_v<T, engine::GameObject>)
        ref->SetActive(false);
    else
        ref->gameObject()->SetActive(false);
}
}  // namespace

void SceneRefs::DisableAll() {
    EnableDisableUI(false);
    Hide(CarCamera);
    Hide(CharacterCamera);
    Hide(WeaponSwitcher);
    Hide(StorePoints);
    // The container is reached through the traffic system, so the system is tested before it is
    // dereferenced.
    if (TrafficCarsSystem) Hide(TrafficCarsSystem->CarsContainer);
    Hide(TrafficCarsSystem);
    Hide(PedsSpawner);
    Hide(NPCPeds);
    Hide(CrimeManager);
    EnableDisableMiniMapItems(false);
    Hide(RadioButton);
}

void SceneRefs::EnableDisableUI(bool state) {
    if (!GameplayUIRoot) return;
    // Alpha alone would leave an invisible HUD that still catches touches.
    GameplayUIRoot->set_alpha(state ? 1.0f : 0.0f);
    GameplayUIRoot->set_blocksRaycasts(state);
    GameplayUIRoot->set_interactable(state);
}

void SceneRefs::EnableDisableMiniMapItems(bool enable) {
    for (const auto& item : MiniMapItems)
        if (item) item->set_enabled(enable);
}
