#pragma once
// RawImage: a texture (a render target, a downloaded picture) drawn in its rectangle.
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    Object* texture() const { return texture_.get(); }
    void set_texture(Object* value) { texture_ = value; }
    // The part of the texture shown, in texture coordinates.
    Rect uvRect() const { return uvRect_; }
    void set_uvRect(const Rect& value) { uvRect_ = value; }

private:
    Ref<Object> texture_;
    Rect uvRect_ = Rect(0.0f, 0.0f, 1.0f, 1.0f);
};

}  // namespace engine
