#pragma once
// Scrollbar: a handle of a given size (fraction of the track) at a position in [0, 1],
// optionally in steps. The change event fires only when the value changes.
#include "platform/core/Action.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Scrollbar : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;

    Direction direction() const { return direction_; }
    void set_direction(Direction value) { direction_ = value; }
    float value() const { return value_; }
    void set_value(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float size() const { return size_; }
    void set_size(float value);
    // 0 or 1: continuous; n > 1: the value snaps to n evenly spaced positions.
    int numberOfSteps() const { return numberOfSteps_; }
    void set_numberOfSteps(int value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    void Set(float value, bool notify);
    void MoveTo(const PointerEventData& eventData);

    Direction direction_ = Direction::LeftToRight;
    float value_ = 0.0f;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
};

}  // namespace engine
