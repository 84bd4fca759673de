/*
 * Stores the colour, distance and alpha choice of an outline; its setters mark no layout dirty,
 * since LayoutUtility takes no size from an outline.
 */
#pragma once
// Outline: a coloured edge drawn around its graphic.
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class Outline : public UIBehaviour {
public:
    Color effectColor() const { return effectColor_; }
    void set_effectColor(const Color& value) { effectColor_ = value; }
    Vector2 effectDistance() const { return effectDistance_; }
    void set_effectDistance(const Vector2& value) { effectDistance_ = value; }
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void set_useGraphicAlpha(bool value) { useGraphicAlpha_ = value; }

private:
    // Black at half opacity unless a caller sets another colour.
    Color effectColor_ = Color(0.0f, 0.0f, 0.0f, 0.5f);
    Vector2 effectDistance_ = Vector2(1.0f, -1.0f);
    bool useGraphicAlpha_ = true;
};

}  // namespace engine
