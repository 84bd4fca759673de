/*
 * Keeps an image's fill fraction in range and answers its preferred size from the sprite, zero
 * without one.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace engine {

void Image::set_fillAmount(float value) { fillAmount_ = std::clamp(value, 0.0f, 1.0f); }

float Image::preferredWidth() const { return sprite_ ? sprite_->rect().width : 0.0f; }

float Image::preferredHeight() const { return sprite_ ? sprite_->rect().height : 0.0f; }

void Image::SetNativeSize() {
    RectTransform* rect = rectTransform();
    if (!sprite_ || !rect) return;
    // With the anchors joined the parent's size adds nothing, so the size delta is the whole size.
    rect->set_anchorMax(rect->anchorMin());
    rect->set_sizeDelta(Vector2(preferredWidth(), preferredHeight()));
}

}  // namespace engine
