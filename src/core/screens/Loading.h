#pragma once
// Loading: when it starts, loads the second scene of the build order, alone and at once.
#include "platform/core/MonoBehaviour.h"

class Loading : public engine::MonoBehaviour {
public:
    void Start() override;
};
