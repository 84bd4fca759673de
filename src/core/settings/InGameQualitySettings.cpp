/*
 * Applies the stored shadow setting once on Awake, since the event reports only later changes,
 * then follows the event. The handler must come off in OnDestroy, because the static event
 * outlives this object.
 */
#include "core/settings/InGameQualitySettings.h"

#include "core/settings/GameSettings.h"
#include "core/settings/SettingsPanel.h"

void InGameQualitySettings::Awake() {
    SettingsPanel::OnShadowChange += engine::Bind(this, &InGameQualitySettings::OnChangeShadow);
    OnChangeShadow(Ferro::GameSettings::ShadowsEnabled());
}

void InGameQualitySettings::OnDestroy() {
    SettingsPanel::OnShadowChange -= engine::Bind(this, &InGameQualitySettings::OnChangeShadow);
}

void InGameQualitySettings::OnChangeShadow(bool on) {
    MainLightInGame->cullingMask = on ? ShadowOnLayerMask : ShadowOffLayerMask;
    MainLightInGame->shadows = on ? engine::LightShadows::Soft : engine::LightShadows::None;
}
