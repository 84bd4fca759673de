#pragma once
// LookAtCamera: keeps its object's forward axis pointed at a camera (the main camera unless
// one is set): once when it starts with lookOnlyOnAwake, else every frame.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

class LookAtCamera : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Camera> lookAtCamera;
    bool lookOnlyOnAwake = false;

    void Start() override;
    void Update() override;
    void LookCam();
};
