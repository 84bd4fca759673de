/*
 * Steps a wrapping selection and plays a short slide for each step. A button press changes the
 * index, raises the event, then starts the animation, so listeners can set new pictures before the
 * strip moves. The images never change roles: after each slide the strip returns to x = 0 and the
 * centre image takes the selected look again.
 */
#include "core/ui/UIItemSelector.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace {

constexpr float kStripShift = 80.0f;
constexpr float kSideAlpha = 0.25f;

void SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Color color = image->color();
    color.a = alpha;
    image->set_color(color);
}

void SetSize(engine::Image* image, float size) {
    if (image && image->rectTransform()) image->rectTransform()->set_sizeDelta(engine::Vector2(size, size));
}

float Alpha(const engine::Image* image) { return image ? image->color().a : 0.0f; }

float Size(const engine::Image* image) {
    return image && image->rectTransform() ? image->rectTransform()->sizeDelta().x : 0.0f;
}

}  // namespace

void UIItemSelector::Awake() {
    if (NextBttn) NextBttn->onClick.AddListener(engine::Bind(this, &UIItemSelector::NextItem));
    if (PreviousBttn) PreviousBttn->onClick.AddListener(engine::Bind(this, &UIItemSelector::PreviousItem));
}

void UIItemSelector::NextItem() {
    if (ItemsCount <= 0) {
        selectedItem = -1;
        return;
    }
    selectedItem++;
    // With 3 items the steps run 0, 1, 2, -1, 0 when none is allowed, else 0, 1, 2, 0.
    if (selectedItem >= ItemsCount) selectedItem = CanBeNull ? -1 : 0;
    OnValueChange.Invoke(selectedItem);
    Animate(-kStripShift, NextItemImg);
}

void UIItemSelector::PreviousItem() {
    if (ItemsCount <= 0) {
        selectedItem = -1;
        return;
    }
    const int old = selectedItem;
    selectedItem--;
    // The old index tells the two cases below 0 apart: from 0 the step may land on none, while
    // from -1 it goes on to the last item, 2 of 3.
    if (selectedItem < 0) selectedItem = CanBeNull && old == 0 ? -1 : ItemsCount - 1;
    OnValueChange.Invoke(selectedItem);
    Animate(kStripShift, PreviousItemImg);
}

void UIItemSelector::ChangeIcon(engine::Sprite* icon) {
    for (engine::Image* image : {NextItemImg.get(), CurrentItemImg.get(), PreviousItemImg.get()})
        if (image) image->set_sprite(icon);
}

void UIItemSelector::Animate(float stripX, engine::Image* incoming) {
    animation.Stop();
    // An inactive object gets no slide; the resting look is applied at once instead.
    if (!gameObject()->activeInHierarchy()) {
        SlideEnd(incoming);
        return;
    }
    animation = StartCoroutine(Slide(stripX, incoming));
}

engine::Coroutine UIItemSelector::Slide(float stripX, engine::Ref<engine::Image> incoming) {
    // The start values are read from the images as they are now, so a slide that cuts another
    // short continues from its present position.
    const float stripFrom = ContentRect ? ContentRect->anchoredPosition().x : 0.0f;
    const float currentAlpha = Alpha(CurrentItemImg);
    const float currentSize = Size(CurrentItemImg);
    const float incomingAlpha = Alpha(incoming);
    const float incomingSize = Size(incoming);
    for (float elapsed = 0.0f;;) {
        // Speed is a duration: after 0.05 s of 0.1 s, t is 0.5. A duration of 0 or less gives t =
        // 1 at once, so no frame is waited and nothing is divided by zero.
        const float t = Speed > 0.0f ? engine::Mathf::Clamp01(elapsed / Speed) : 1.0f;
        SlideStep(stripFrom, stripX, currentAlpha, currentSize, incomingAlpha, incomingSize, incoming, t);
        if (t >= 1.0f) break;
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime;
    }
    SlideEnd(incoming);
}

void UIItemSelector::SlideStep(float stripFrom, float stripTo, float currentAlpha, float currentSize,
                               float incomingAlpha, float incomingSize, engine::Image* incoming, float t) {
    using engine::Mathf;
    if (ContentRect) {
        const engine::Vector2 position = ContentRect->anchoredPosition();
        ContentRect->set_anchoredPosition(engine::Vector2(Mathf::Lerp(stripFrom, stripTo, t), position.y));
    }
    SetAlpha(CurrentItemImg, Mathf::Lerp(currentAlpha, kSideAlpha, t));
    SetSize(CurrentItemImg, Mathf::Lerp(currentSize, NormalSize, t));
    SetAlpha(incoming, Mathf::Lerp(incomingAlpha, 1.0f, t));
    SetSize(incoming, Mathf::Lerp(incomingSize, SelectedSize, t));
}

void UIItemSelector::SlideEnd(engine::Image* incoming) {
    // Only x returns to rest; the strip keeps its y.
    if (ContentRect) ContentRect->set_anchoredPosition(engine::Vector2(0.0f, ContentRect->anchoredPosition().y));
    SetSize(CurrentItemImg, SelectedSize);
    SetAlpha(CurrentItemImg, 1.0f);
    SetSize(incoming, NormalSize);
    SetAlpha(incoming, kSideAlpha);
}
