#pragma once
// NpcRetrive: a pedestrian beyond distanceBetween of the player that no camera sees switches
// itself off (back to its pool); tested every tenth frame.
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/SkinnedMeshRenderer.h"

#include "city/FrustumCulling.h"

class NpcRetrive : public engine::MonoBehaviour {
public:
    engine::Ref<FrustumCulling> sight;
    float distanceBetween = 20.0f;
    engine::Ref<engine::Transform> player;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> renderers;

    void Start() override;
    void OnEnable() override;
    void Update() override;
};
