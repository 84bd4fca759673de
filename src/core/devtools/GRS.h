#pragma once
// A developer tool: the full-screen image effect the testing panel switches on and off. Its
// camera renders a depth texture for the effect's material.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

class GRS : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Material> mat;

    void Start() override;
};
