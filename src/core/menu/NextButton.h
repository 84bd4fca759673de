#pragma once
// Marks scene objects; no fields, no behaviour.
#include "platform/core/MonoBehaviour.h"

class NextButton : public engine::MonoBehaviour {};
