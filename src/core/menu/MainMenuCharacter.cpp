/*
 * On waking, shows one of two models by the profile's choice, then gives it the sitting animation
 * and the saved look; without a profile neither is switched on here.
 */
#include "core/menu/MainMenuCharacter.h"

#include "core/contracts/ICharacterLook.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/anim/Animator.h"

void MainMenuCharacter::Awake() {
    const auto& data = PlayerDataManager::Data;
    if (!data) return;
    // Any choice other than Rerir falls to the Vozudi model.
    engine::GameObject* model = data->SelectedCharacter == Character::Rerir ? RerirModel.get() : VozudiModel.get();
    if (!model) return;
    model->SetActive(true);
    if (auto* animator = model->GetComponentInChildren<engine::Animator>()) animator->runtimeAnimatorController = SittingAnimator;
    if (auto* look = model->GetComponent<ICharacterLook>()) look->ApplyCustomData(data->CharacterCustomData);
}
