#pragma once
// PlayAnimation: starts the animation numbered Index on its object's animation controller
// ("Index" set, then "Animate" triggered) when the scene starts.
#include "platform/core/MonoBehaviour.h"

class PlayAnimation : public engine::MonoBehaviour {
public:
    int Index = 0;

    void Start() override;
};
