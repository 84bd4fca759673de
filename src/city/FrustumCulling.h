#pragma once
// FrustumCulling: the scene's first instance registers itself; it carries a camera, a plane
// cache, a transform, a layer mask and a flag that nothing tests yet.
#include <vector>

#include "platform/core/LayerMask.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Plane.h"
#include "platform/render/Camera.h"

class FrustumCulling : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Camera> Camera;
    std::vector<engine::Plane> planes;
    engine::Ref<engine::Transform> Cube;
    engine::LayerMask NPC;
    bool culled = false;
    static inline engine::Ref<FrustumCulling> _instance;

    void Awake() override {
        if (!_instance) _instance = this;
    }
};
