/*
 * Holds what an image draws, a sprite with its type and fill settings, and tells layouts the
 * sprite's size. LayoutUtility reads that size through Graphic when it sizes the object. The other
 * settings change no size, so their setters only store the value.
 */
#pragma once
// Image: a sprite drawn in its rectangle, whole or partly filled.
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Sprite* sprite() const { return sprite_.get(); }
    // A new sprite changes the preferred size, so the layouts must be worked out again.
    void set_sprite(Sprite* value) { sprite_ = value; SetLayoutDirty(); }
    Type type() const { return type_; }
    void set_type(Type value) { type_ = value; }
    FillMethod fillMethod() const { return fillMethod_; }
    void set_fillMethod(FillMethod value) { fillMethod_ = value; }
    // The drawn fraction of a filled image, kept in [0, 1].
    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float value);
    int fillOrigin() const { return fillOrigin_; }
    void set_fillOrigin(int value) { fillOrigin_ = value; }
    bool fillClockwise() const { return fillClockwise_; }
    void set_fillClockwise(bool value) { fillClockwise_ = value; }
    bool preserveAspect() const { return preserveAspect_; }
    void set_preserveAspect(bool value) { preserveAspect_ = value; }

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();
    // Both sizes are 0 while there is no sprite, so the image then asks no room of a layout.
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    Ref<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
