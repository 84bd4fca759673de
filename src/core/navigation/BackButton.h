#pragma once
// BackButton: makes the button on its object a back button (a click is a back press).
#include "platform/core/MonoBehaviour.h"

namespace ZQ {

class BackButton : public engine::MonoBehaviour {
public:
    void Awake() override;
};

}  // namespace ZQ
