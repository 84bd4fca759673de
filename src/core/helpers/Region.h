#pragma once
// Region: an empty marker component.
#include "platform/core/MonoBehaviour.h"

class Region : public engine::MonoBehaviour {};
