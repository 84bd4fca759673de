#pragma once
// LayoutElement: overrides the sizes a rectangle asks of the layout group above it (values
// below 0 leave the size to the object's graphics and groups), or takes it out of the layout.
#include "platform/ui/UIBehaviour.h"

namespace engine {

class LayoutElement : public UIBehaviour {
public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void set_ignoreLayout(bool value) { ignoreLayout_ = value; SetLayoutDirty(); }
    float minWidth() const { return min_[0]; }
    void set_minWidth(float value) { min_[0] = value; SetLayoutDirty(); }
    float minHeight() const { return min_[1]; }
    void set_minHeight(float value) { min_[1] = value; SetLayoutDirty(); }
    float preferredWidth() const { return preferred_[0]; }
    void set_preferredWidth(float value) { preferred_[0] = value; SetLayoutDirty(); }
    float preferredHeight() const { return preferred_[1]; }
    void set_preferredHeight(float value) { preferred_[1] = value; SetLayoutDirty(); }
    float flexibleWidth() const { return flexible_[0]; }
    void set_flexibleWidth(float value) { flexible_[0] = value; SetLayoutDirty(); }
    float flexibleHeight() const { return flexible_[1]; }
    void set_flexibleHeight(float value) { flexible_[1] = value; SetLayoutDirty(); }

    // By axis: 0 horizontal, 1 vertical.
    float minSize(int axis) const { return min_[axis]; }
    float preferredSize(int axis) const { return preferred_[axis]; }
    float flexibleSize(int axis) const { return flexible_[axis]; }

private:
    bool ignoreLayout_ = false;
    float min_[2] = {-1.0f, -1.0f};
    float preferred_[2] = {-1.0f, -1.0f};
    float flexible_[2] = {-1.0f, -1.0f};
};

}  // namespace engine
