/*
 * Turns a JSON description into a tree of scene objects. Load reads and parses the text, Build
 * guards the work, and BuildNode walks the tree, calling itself for each child. The helpers report
 * bad data by throwing, and Build is the one place that turns this into a logged error and a null
 * result. Component handlers live in a shared table and must be registered before a layout that
 * names them is built, since an unknown name stops the build.
 */
#include "scenes/WorldLayout.h"

#include <map>

#include "platform/core/Debug.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"

namespace ZQ::Scenes {
namespace {
using engine::GameObject;

// The table is created on first use, so handlers can be registered even during static
// initialisation.
std::map<std::string, WorldLayout::ComponentHandler, std::less<>>& Handlers() {
    static std::map<std::string, WorldLayout::ComponentHandler, std::less<>> handlers;
    return handlers;
}

// Runs the handlers in the order the layout lists them, because the JSON type keeps its keys in
// order. A handler may therefore rely on components listed before its own.
void AddComponents(GameObject& go, const WorldLayout::Json& components) {
    if (!components.is_object()) throw std::invalid_argument("components need an object of settings");
    for (const auto& [name, settings] : components.items()) {
        auto handler = Handlers().find(name);
        if (handler == Handlers().end()) throw std::invalid_argument("no component named '" + name + "'");
        // A JSON error, such as text where a number is expected, does not say which object it came
        // from, so the component and object names are added. Other exceptions pass through
        // unchanged.
        try {
            handler->second(go, settings);
        } catch (const WorldLayout::Json::exception& e) {
            throw std::invalid_argument(name + " of '" + go.name() + "': " + e.what());
        }
    }
}

// The size is checked here; an element that is not a number makes the JSON library throw, which
// Build also catches.
engine::Vector3 ReadVector(const WorldLayout::Json& v) {
    if (!v.is_array() || v.size() != 3) throw std::invalid_argument("a vector needs three numbers");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Settings left out keep the component's own starting values. "point" sets no type either and
// relies on the component's default.
void AddLight(GameObject* go, const WorldLayout::Json& v) {
    auto* light = go->AddComponent<engine::Light>();
    const std::string type = v.value("type", "point");
    if (type == "directional")
        light->type = engine::LightType::Directional;
    else if (type == "spot")
        light->type = engine::LightType::Spot;
    else if (type != "point")
        throw std::invalid_argument("unknown light type '" + type + "'");
    light->intensity = v.value("intensity", light->intensity);
    light->range = v.value("range", light->range);
    if (v.contains("color")) {
        engine::Color c;
        if (!engine::ColorUtility::TryParseHtmlString(v["color"].get<std::string>(), c))
            throw std::invalid_argument("bad light colour");
        light->color = c;
    }
}

GameObject* BuildNode(const WorldLayout::Json& node, engine::Transform* parent) {
    if (!node.is_object() || !node.contains("name")) throw std::invalid_argument("an object needs a name");
    GameObject* go = GameObject::Create(node["name"].get<std::string>());
    // An object with components wakes once they are set.
    const bool hasComponents = node.contains("components");
    if (hasComponents) go->SetActive(false);
    engine::Transform* t = go->transform();
    if (parent) t->SetParent(parent, false);
    if (node.contains("pos")) t->set_localPosition(ReadVector(node["pos"]));
    if (node.contains("rot")) t->set_localRotation(engine::Quaternion::Euler(ReadVector(node["rot"])));
    if (node.contains("layer")) go->set_layer(WorldLayout::ReadLayer(node["layer"]));
    if (node.contains("tag")) go->set_tag(node["tag"].get<std::string>());
    if (node.contains("box")) {
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->set_size(ReadVector(node["box"]));
        // "trigger" is read only together with a box; on an object without one it has no effect.
        box->set_isTrigger(node.value("trigger", false));
    }
    if (node.contains("light")) AddLight(go, node["light"]);
    if (node.contains("children"))
        for (const auto& child : node["children"]) BuildNode(child, t);
    // Handlers run after the children are built, so they can look them up, and while the object is
    // still inactive.
    if (hasComponents) AddComponents(*go, node["components"]);
    // This must stay last: it wakes an object that was held inactive for its components, or leaves
    // it hidden if the layout says so.
    go->SetActive(node.value("active", true));
    return go;
}
}  // namespace

// Numbers from 0 to 31 pass, so 32 throws. Anything that is not an integer is read as a name, and
// a value that is not text throws too.
int WorldLayout::ReadLayer(const Json& v) {
    if (v.is_number_integer()) {
        const int layer = v.get<int>();
        if (layer < 0 || layer > 31) throw std::invalid_argument("layer out of range");
        return layer;
    }
    const int layer = engine::LayerMask::NameToLayer(v.get<std::string>());
    if (layer < 0) throw std::invalid_argument("no layer named '" + v.get<std::string>() + "'");
    return layer;
}

void WorldLayout::RegisterComponent(const std::string& name, ComponentHandler handler) {
    Handlers()[name] = std::move(handler);
}

// Catching the common base class covers both the helpers' own errors and those of the JSON
// library.
GameObject* WorldLayout::Build(const Json& node, engine::Transform* parent) {
    try {
        return BuildNode(node, parent);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("WorldLayout: ") + e.what());
        return nullptr;
    }
}

GameObject* WorldLayout::Load(const std::string& path) {
    std::string text;
    if (!engine::Resources::ReadText(path + ".json", text)) {
        engine::Debug::LogError("WorldLayout: no layout '" + path + "'");
        return nullptr;
    }
    // The last argument turns parse exceptions off, so bad text gives a discarded value to test
    // for instead of a throw.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        engine::Debug::LogError("WorldLayout: '" + path + "' is not valid JSON");
        return nullptr;
    }
    return Build(json);
}

}  // namespace ZQ::Scenes
