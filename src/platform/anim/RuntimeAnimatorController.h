#pragma once
// An animation state machine asset, known by name.
#include "platform/core/Object.h"

namespace engine {

class RuntimeAnimatorController : public Object {};

}  // namespace engine
