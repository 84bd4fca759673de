#pragma once
// Mask: clips its children to its own rectangle, for drawing and for pointer events.
#include "platform/math/Vector2.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class Mask : public UIBehaviour {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void set_showMaskGraphic(bool value) { showMaskGraphic_ = value; }
    bool Contains(const Vector2& screenPoint) const;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
