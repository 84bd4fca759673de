#pragma once
// Places described as data (the editor's role): a JSON tree of named scene objects with their
// pose, layer, tag and the few components a place is made of, built by the scene builders.
//
//   {"name": "District", "children": [
//     {"name": "Ground", "pos": [0, -0.55, 0], "box": [120, 1, 120]},
//     {"name": "Ramp", "pos": [30, 0.4, 0], "rot": [0, 0, 12], "box": [8, 0.5, 6], "layer": "Default"},
//     {"name": "Sun", "rot": [50, -30, 0], "light": {"type": "directional", "intensity": 1.1}}]}
//
// Keys: name, active, pos and rot (local, degrees), layer (a layer name or number), tag,
// box (a solid box collider of that size), trigger (the box only detects), light {type
// "directional" | "point" | "spot", intensity, range, color "#RRGGBBAA"}, components {name:
// settings} (each filled by the handler registered under that name, once the object's children
// exist and before the object wakes), children. Objects without a box, a light or components are
// markers: points and containers other code finds by path.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/GameObject.h"

namespace ZQ::Scenes {

class WorldLayout {
public:
    using Json = nlohmann::ordered_json;
    // Adds a component to the object and sets it from its settings; throws std::invalid_argument
    // on settings it cannot use.
    using ComponentHandler = std::function<void(engine::GameObject&, const Json&)>;

    // The handler of the "components" key name (a later one replaces an earlier).
    static void RegisterComponent(const std::string& name, ComponentHandler handler);
    // A layer given by name or number; throws std::invalid_argument for an unknown one.
    static int ReadLayer(const Json& v);

    // Builds the tree under parent (a root object when null); null and logged on a bad layout.
    static engine::GameObject* Build(const Json& node, engine::Transform* parent = nullptr);
    // Builds "<assets>/<path>.json".
    static engine::GameObject* Load(const std::string& path);
};

}  // namespace ZQ::Scenes
