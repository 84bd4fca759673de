#pragma once
// Switches the gameplay scene's main light between its shadow and no-shadow set-ups, following
// the stored shadow setting and the settings screen's shadow row.
#include "platform/core/LayerMask.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/render/Light.h"

class InGameQualitySettings : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Light> MainLightInGame;
    engine::LayerMask ShadowOnLayerMask;
    engine::LayerMask ShadowOffLayerMask;

    void OnChangeShadow(bool on);

    void Awake() override;
    void OnDestroy() override;
};
