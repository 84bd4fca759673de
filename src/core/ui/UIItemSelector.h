#pragma once
// A previous / current / next carousel: the shop and customization screens pick an item or a
// colour with it. The owner sets ItemsCount, listens to OnValueChange and puts the pictures
// on the images; the carousel only moves the selection and animates the strip.
#include "core/common/Callbacks.h"
#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class UIItemSelector : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> PreviousBttn;
    engine::Ref<engine::Button> NextBttn;
    float SelectedSize = 80.0f;  // edge of the centre image
    float NormalSize = 50.0f;    // edge of a side image
    float Speed = 0.1f;          // seconds per animation
    engine::Ref<engine::RectTransform> ContentRect;
    engine::Ref<engine::Image> NextItemImg;
    engine::Ref<engine::Image> CurrentItemImg;
    engine::Ref<engine::Image> PreviousItemImg;
    bool CanBeNull = true;  // the selection may be -1 (none)
    int ItemsCount = 0;
    ZQ::KilnIntEvent OnValueChange;

    int SelectedItem() const { return selectedItem; }
    // Stores the selection; raises nothing and plays nothing.
    void set_SelectedItem(int value) { selectedItem = value; }

    // One item on, past the last to -1 (CanBeNull) or 0; without items the selection is -1
    // and nothing is raised.
    void NextItem();
    // One item back, from 0 to -1 (CanBeNull) and from below 0 to the last item; without
    // items the selection is -1 and nothing is raised.
    void PreviousItem();
    // The same picture on all three images.
    void ChangeIcon(engine::Sprite* icon);

    void Awake() override;

private:
    // Slides the strip to stripX while the current image shrinks and fades and the incoming one
    // grows and shows; then everything snaps back with the incoming look on the centre.
    void Animate(float stripX, engine::Image* incoming);
    engine::Coroutine Slide(float stripX, engine::Ref<engine::Image> incoming);
    void SlideStep(float stripFrom, float stripTo, float currentAlpha, float currentSize, float incomingAlpha,
                   float incomingSize, engine::Image* incoming, float t);
    void SlideEnd(engine::Image* incoming);

    int selectedItem = 0;
    engine::RoutineHandle animation;
};
