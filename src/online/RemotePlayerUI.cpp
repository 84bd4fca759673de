/*
 * Moves a tag with its target on the screen and keeps its health bar current. SetTarget stores
 * what to follow and a health getter, and LateUpdate then reads position, visibility and health
 * anew each frame. BuildTemplate assembles the object tree and links the parts that both of them
 * use.
 */
#include "online/RemotePlayerUI.h"

#include "platform/render/Camera.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/RectTransform.h"
#include "player/hud/MainUI.h"

using namespace engine;

// The target's own renderer is preferred, then one among its children. A null target clears all
// three references, and LateUpdate then leaves the tag as it stands.
void RemotePlayerUI::Follow(Transform* newTarget) {
    target = newTarget;
    targetTransform = newTarget;
    targetRenderer = nullptr;
    if (!newTarget) return;
    targetRenderer = newTarget->gameObject()->GetComponent<Renderer>();
    if (!targetRenderer) targetRenderer = newTarget->gameObject()->GetComponentInChildren<Renderer>();
}

void RemotePlayerUI::SetTarget(Transform* newTarget, const std::string& playerName, int playerRank, Sprite* flag,
                               GetPlayerHealth getter) {
    Follow(newTarget);
    if (PlayerNameText) {
        // Markup typed into a player name is shown as characters, not applied.
        PlayerNameText->set_richText(false);
        PlayerNameText->set_text(ArabicShaper::Fix(playerName, true, false));
    }
    if (PlayerFlagImage) PlayerFlagImage->set_sprite(flag);
    if (RankText) RankText->set_text(std::to_string(playerRank));
    healthGetter = std::move(getter);
    // Turns the threshold from a fraction into slider units: 0.5 with a maximum of 100 gives 50.
    // It multiplies in place, so this form must run once per tag, after the maximum is set.
    if (HealthSlider) LowHealthThreshold *= HealthSlider->maxValue();
}

// Name, flag, rank and threshold stay as they were.
void RemotePlayerUI::SetTarget(Transform* newTarget, float targetHeight, Vector3 screenOffset, GetPlayerHealth getter) {
    Follow(newTarget);
    if (targetHeight > 0.0f) TargetHeight = targetHeight;
    healthGetter = std::move(getter);
    ScreenOffset = screenOffset;
}

void RemotePlayerUI::LateUpdate() {
    if (!target) return;
    if (targetRenderer && Root) {
        const bool visible = targetRenderer->isVisible();
        // Root is switched, not the tag's own object, so this method keeps running and can show
        // the tag again.
        if (Root->activeSelf() != visible) Root->SetActive(visible);
    }
    if (targetTransform) {
        targetPosition = targetTransform->position() + Vector3{0.0f, TargetHeight, 0.0f};
        const MainUI* hud = MainUI::Instance();
        // Without a HUD or camera the tag keeps its last screen position.
        if (const Camera* camera = hud ? hud->CurrentCamera() : nullptr)
            transform()->set_position(camera->WorldToScreenPoint(targetPosition) + ScreenOffset);
    }
    if (HealthSlider && healthGetter) {
        const float health = healthGetter();
        HealthSlider->set_value(health);
        if (HealthSliderFill)
            HealthSliderFill->set_color(health <= LowHealthThreshold ? LowHealthColor : FullHealthColor);
    }
}

namespace {
template <class T> T* Part(const char* name, Transform* parent) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->transform()->SetParent(parent, false);
    return go->AddComponent<T>();
}
}  // namespace

// The maximum of 100 set here is what the naming form scales its threshold by. Raycasts are off on
// the texts and images so the tag does not take pointer input.
GameObject* RemotePlayerUI::BuildTemplate() {
    GameObject* tag = GameObject::Create("Remote-Player-Tag");
    tag->AddComponent<RectTransform>();
    auto* ui = tag->AddComponent<RemotePlayerUI>();
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<RectTransform>();
    root->transform()->SetParent(tag->transform(), false);
    ui->Root = root;
    ui->PlayerNameText = Part<Text>("Name", root->transform());
    ui->PlayerNameText->set_fontSize(24.0f);
    ui->PlayerNameText->set_raycastTarget(false);
    ui->PlayerFlagImage = Part<Image>("Flag", root->transform());
    ui->PlayerFlagImage->set_raycastTarget(false);
    ui->RankText = Part<Text>("Rank", root->transform());
    ui->RankText->set_raycastTarget(false);
    ui->HealthSlider = Part<Slider>("Health", root->transform());
    ui->HealthSlider->set_maxValue(100.0f);
    ui->HealthSlider->set_interactable(false);
    ui->HealthSliderFill = Part<Image>("Fill", ui->HealthSlider->transform());
    ui->HealthSliderFill->set_raycastTarget(false);
    ui->TargetHeight = 2.0f;
    ui->ScreenOffset = Vector3{0.0f, 35.0f, 0.0f};
    return tag;
}
