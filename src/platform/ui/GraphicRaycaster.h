#pragma once
// GraphicRaycaster: put on a canvas, it lets the canvas's graphics take pointer events.
#include "platform/ui/UIBehaviour.h"

namespace engine {

class GraphicRaycaster : public UIBehaviour {};

}  // namespace engine
