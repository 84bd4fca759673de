/*
 * Builds canvases, rectangles, images and buttons in one call each, every builder resting on the
 * simpler one below it from MakeButton down to MakeRect. Builders take a component as parent, so
 * the result of one can be passed straight to the next. Siblings made later lie on top, so the
 * order of calls decides which one a click hits.
 */
#pragma once
// Builders of small UI trees for the tests.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace uitest {

inline engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, bool raycaster = true) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->set_sortingOrder(sortingOrder);
    // Without a raycaster the canvas is still drawn but its children can't be clicked.
    if (raycaster) go->AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

// A rectangle of the given size whose centre sits at anchoredPosition from the parent's centre.
inline engine::RectTransform* MakeRect(const std::string& name, engine::Component* parent,
                                       engine::Vector2 size = {100, 100}, engine::Vector2 position = {0, 0}) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* rect = go->AddComponent<engine::RectTransform>();
    // A null parent leaves the rectangle at the root. Passing false keeps its local values instead
    // of its world placement.
    if (parent) rect->SetParent(parent->transform(), false);
    rect->set_sizeDelta(size);
    rect->set_anchoredPosition(position);
    return rect;
}

inline engine::Image* MakeImage(const std::string& name, engine::Component* parent, engine::Vector2 size = {100, 100},
                                engine::Vector2 position = {0, 0}) {
    return MakeRect(name, parent, size, position)->gameObject()->AddComponent<engine::Image>();
}

inline engine::Button* MakeButton(const std::string& name, engine::Component* parent,
                                  engine::Vector2 size = {100, 100}, engine::Vector2 position = {0, 0}) {
    // The image gives the button the area that a pointer can hit; with its raycastTarget off,
    // clicks pass the button by.
    engine::Image* image = MakeImage(name, parent, size, position);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    button->set_targetGraphic(image);
    return button;
}

// The screen point of a canvas-centred position (the default screen is 1920 x 1080).
inline engine::Vector2 Screen(engine::Vector2 fromCentre) { return engine::Vector2(960, 540) + fromCentre; }

}  // namespace uitest
