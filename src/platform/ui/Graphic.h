#pragma once
// Graphic: something a canvas draws (image, raw image, text): its colour and whether it takes
// pointer events.
#include "platform/math/Color.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class Canvas;

class Graphic : public UIBehaviour {
public:
    Color color() const { return color_; }
    void set_color(const Color& value) { color_ = value; }
    bool raycastTarget() const { return raycastTarget_; }
    void set_raycastTarget(bool value) { raycastTarget_ = value; }

    // The tint a selectable's state puts over the colour (transitions are immediate here).
    Color tint() const { return tint_; }
    void set_tint(const Color& value) { tint_ = value; }
    // The colour as drawn: colour × tint × the alpha of the canvas groups above.
    Color drawnColor() const;

    // The nearest canvas at or above this object.
    Canvas* canvas() const;
    // The size the graphic would like in a layout.
    virtual float preferredWidth() const { return 0.0f; }
    virtual float preferredHeight() const { return 0.0f; }

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
