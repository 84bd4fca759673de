#pragma once
// Selectable: the base of the controls. It is interactable when its own switch and every
// canvas group above it allow; its target graphic is tinted by its state.
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor = Color(0.96f, 0.96f, 0.96f, 1.0f);
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color selectedColor = Color(0.96f, 0.96f, 0.96f, 1.0f);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void set_interactable(bool value);
    const ColorBlock& colors() const { return colors_; }
    void set_colors(const ColorBlock& value);
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void set_targetGraphic(Graphic* value);

    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    // Makes this the selected object of the event system (when interactable).
    void Select();
    // Tints the target graphic for the current state.
    void ApplyState();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Graphic> targetGraphic_;
    ColorBlock colors_;
    bool interactable_ = true;
    bool pressed_ = false;
    bool selected_ = false;
};

}  // namespace engine
