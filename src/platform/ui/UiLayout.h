#pragma once
// Screens described as data (the editor's role): a JSON tree of named objects with their
// rectangles and UI components, built into the scene by the scene builders.
//
//   {"name": "Menu", "canvas": {"order": 0}, "children": [
//     {"name": "Play", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pos": [0, -40],
//      "size": [300, 80]}, "image": {"color": "#2E7D32FF"}, "button": {},
//      "children": [{"name": "Label", "text": {"value": "Play", "fontSize": 36}}]}]}
//
// Keys: name, active, rect {anchorMin, anchorMax, pivot, pos, size}, canvas {order} (with its
// raycaster),
// canvasGroup {alpha, interactable, blocksRaycasts}, image {color, sprite, raycastTarget},
// text {value, fontSize, color, align: "center" (default), "left", "right", "top", "bottom",
// "top-left", ...} (a text without a rect covers its parent), button {interactable}, slider {min, max, value, wholeNumbers},
// inputField {value, fontSize} (its label a child "Text"), children. Any other key is handed to
// the handler registered for it (game components such as translated labels).
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class GameObject;
class Transform;

class UiLayout {
public:
    using Json = nlohmann::ordered_json;
    using Handler = std::function<void(GameObject* object, const Json& value)>;

    static void RegisterHandler(std::string key, Handler handler);
    // Builds the tree under parent (a root object when null); null and logged on a bad layout.
    static GameObject* Build(const Json& node, Transform* parent = nullptr);
    // Builds "<assets>/<path>.json".
    static GameObject* Load(const std::string& path, Transform* parent = nullptr);
};

}  // namespace engine
