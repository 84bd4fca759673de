#pragma once
// Anything in the city that shows on the mini map; the gameplay scene switches all of them off
// during cutscenes.
#include "platform/core/MonoBehaviour.h"

namespace Tolvek::MiniMap {

class MiniMapItem : public engine::MonoBehaviour {};

}  // namespace Tolvek::MiniMap
