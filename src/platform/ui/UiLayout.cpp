/*
 * Builds a tree of scene objects from a JSON description. Load reads and parses a file and hands
 * the result to Build, which runs the recursive BuildNode and turns an exception into a log line
 * and a null result. BuildNode creates an object, adds its components, runs the registered
 * handlers for the other keys and then descends into the children. Handlers live in one shared
 * table, so a key has to be registered before a layout that uses it is built.
 */
#include "platform/ui/UiLayout.h"

#include <map>
#include <set>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {
using Json = UiLayout::Json;

// Held inside the function so that the table exists on first use, even when a handler is
// registered during static initialisation.
std::map<std::string, UiLayout::Handler>& Handlers() {
    static std::map<std::string, UiLayout::Handler> handlers;
    return handlers;
}

// Thrown for a mistake in the layout's content. Build catches it as std::exception, together with
// the type errors of the JSON library.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Vector2 Vec(const Json& v) {
    // The size is checked first, so [1] or [1, 2, 3] is refused with the offending value in the
    // message. An element that is not a number throws from get.
    if (!v.is_array() || v.size() != 2) throw LayoutError("expected [x, y], got " + v.dump());
    return {v[0].get<float>(), v[1].get<float>()};
}

Color ColorOf(const Json& v) {
    Color c;
    if (!v.is_string() || !ColorUtility::TryParseHtmlString(v.get<std::string>(), c))
        throw LayoutError("expected a colour such as \"#RRGGBBAA\", got " + v.dump());
    return c;
}

// Sets only the properties that are present; the others keep the value they have. The contains
// tests are required, because reading an absent key of a const Json with [] is undefined
// behaviour.
void ApplyRect(GameObject* go, const Json& rect) {
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) rt = go->AddComponent<RectTransform>();
    if (rect.contains("anchorMin")) rt->set_anchorMin(Vec(rect["anchorMin"]));
    if (rect.contains("anchorMax")) rt->set_anchorMax(Vec(rect["anchorMax"]));
    if (rect.contains("pivot")) rt->set_pivot(Vec(rect["pivot"]));
    if (rect.contains("size")) rt->set_sizeDelta(Vec(rect["size"]));
    if (rect.contains("pos")) rt->set_anchoredPosition(Vec(rect["pos"]));
}

// "center" (the default), "left", "right", "top", "bottom", "top-left", "top-right",
// "bottom-left" or "bottom-right".
TextAlignmentOptions AlignmentOf(const std::string& name) {
    // Built once and shared by later calls. Names must match exactly, including case.
    static const std::map<std::string, TextAlignmentOptions> names = {
        {"center", TextAlignmentOptions::Center},        {"left", TextAlignmentOptions::Left},
        {"right", TextAlignmentOptions::Right},          {"top", TextAlignmentOptions::Top},
        {"bottom", TextAlignmentOptions::Bottom},        {"top-left", TextAlignmentOptions::TopLeft},
        {"top-right", TextAlignmentOptions::TopRight},   {"bottom-left", TextAlignmentOptions::BottomLeft},
        {"bottom-right", TextAlignmentOptions::BottomRight}};
    auto it = names.find(name);
    if (it == names.end()) throw LayoutError("unknown text alignment \"" + name + "\"");
    return it->second;
}

// A bar that shows part of itself: "horizontal" fills from the left, "vertical" from the bottom.
Image::FillMethod FillOf(const std::string& name) {
    if (name == "horizontal") return Image::FillMethod::Horizontal;
    if (name == "vertical") return Image::FillMethod::Vertical;
    throw LayoutError("unknown image fill \"" + name + "\"");
}

// Creates one object and, by recursion, those below it. root receives the first object created and
// is left alone by the nested calls, so Build can find the top of the tree when an exception cuts
// the work short.
GameObject* BuildNode(const Json& node, Transform* parent, GameObject** root) {
    if (!node.is_object() || !node.contains("name") || !node["name"].is_string())
        throw LayoutError("every object needs a \"name\"");
    // The keys handled in this function. A new built-in key must be added here too, or the handler
    // loop below rejects it as unknown.
    static const std::set<std::string> known = {"name",   "active", "rect",       "canvas", "canvasGroup", "image",
                                                 "text",   "button", "inputField", "slider", "children"};
    GameObject* go = GameObject::Create(node["name"].get<std::string>());
    // Recorded before anything else can throw, so that a failure from here on can be cleaned up.
    if (!*root) *root = go;
    go->AddComponent<RectTransform>();
    // Attached at once, so a child whose later keys fail is already part of the tree that Build
    // destroys. False keeps the local placement instead of the world one.
    if (parent) go->transform()->SetParent(parent, false);
    if (node.contains("rect")) ApplyRect(go, node["rect"]);
    // A label without a rectangle of its own covers its parent, as a button's label does.
    else if (node.contains("text")) ApplyRect(go, Json{{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}});
    if (node.contains("canvas")) {
        // value needs an object, so "canvas": {} gives order 0 while "canvas": true throws and
        // fails the whole layout.
        go->AddComponent<Canvas>()->set_sortingOrder(node["canvas"].value("order", 0));
        go->AddComponent<GraphicRaycaster>();
    }
    if (node.contains("canvasGroup")) {
        const Json& g = node["canvasGroup"];
        auto* group = go->AddComponent<CanvasGroup>();
        group->set_alpha(g.value("alpha", 1.0f));
        group->set_interactable(g.value("interactable", true));
        group->set_blocksRaycasts(g.value("blocksRaycasts", true));
    }
    if (node.contains("image")) {
        const Json& i = node["image"];
        auto* image = go->AddComponent<Image>();
        if (i.contains("color")) image->set_color(ColorOf(i["color"]));
        if (i.contains("sprite")) image->set_sprite(Resources::Load<Sprite>(i["sprite"].get<std::string>()));
        image->set_raycastTarget(i.value("raycastTarget", true));
        if (i.contains("fill")) {
            // The fill method belongs to the Filled type, so the type is switched along with it.
            image->set_type(Image::Type::Filled);
            image->set_fillMethod(FillOf(i["fill"].get<std::string>()));
        }
    }
    if (node.contains("text")) {
        const Json& t = node["text"];
        auto* text = go->AddComponent<Text>();
        text->set_text(t.value("value", std::string()));
        if (t.contains("fontSize")) text->set_fontSize(t["fontSize"].get<float>());
        if (t.contains("color")) text->set_color(ColorOf(t["color"]));
        text->set_alignment(AlignmentOf(t.value("align", std::string("center"))));
        // A label is no pointer target, so it does not stand in the way of the graphic behind it,
        // such as its button's image.
        text->set_raycastTarget(false);
    }
    if (node.contains("button")) go->AddComponent<Button>()->set_interactable(node["button"].value("interactable", true));
    if (node.contains("slider")) {
        const Json& v = node["slider"];
        auto* slider = go->AddComponent<Slider>();
        // The limits and the whole-number mode go in before the value, so the slider has this
        // node's range when the value arrives.
        slider->set_minValue(v.value("min", 0.0f));
        slider->set_maxValue(v.value("max", 1.0f));
        slider->set_wholeNumbers(v.value("wholeNumbers", false));
        slider->set_value(v.value("value", 0.0f));
    }
    if (node.contains("inputField")) {
        // The field's label is a child "Text".
        const Json& f = node["inputField"];
        auto* field = go->AddComponent<InputField>();
        GameObject* label = GameObject::Create("Text");
        label->AddComponent<RectTransform>();
        label->transform()->SetParent(go->transform(), false);
        auto* text = label->AddComponent<Text>();
        text->set_raycastTarget(false);
        if (f.contains("fontSize")) text->set_fontSize(f["fontSize"].get<float>());
        // The label is connected before the text is set, so the field already has a component to
        // show it in.
        field->set_textComponent(text);
        field->set_text(f.value("value", std::string()));
    }
    // Handlers run after the built-in components are added and before the children exist, so they
    // can look up the former but not the latter. The JSON type keeps insertion order, so they run
    // in the order of the keys in the file.
    for (const auto& [key, value] : node.items()) {
        if (known.count(key)) continue;
        auto handler = Handlers().find(key);
        if (handler == Handlers().end()) throw LayoutError("unknown key \"" + key + "\" on \"" + go->name() + "\"");
        handler->second(go, value);
    }
    if (node.contains("children"))
        for (const Json& child : node["children"]) BuildNode(child, go->transform(), root);
    // Switched off last, once the components, handlers and children are done.
    if (!node.value("active", true)) go->SetActive(false);
    return go;
}
}  // namespace

void UiLayout::RegisterHandler(std::string key, Handler handler) { Handlers()[std::move(key)] = std::move(handler); }

// On failure only the new tree is destroyed; parent and its other children stay.
GameObject* UiLayout::Build(const Json& node, Transform* parent) {
    GameObject* root = nullptr;
    try {
        return BuildNode(node, parent, &root);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("UiLayout: ") + e.what());
        // root is still null when the top node itself was refused, since that check comes before
        // its object is created.
        if (root) Object::DestroyImmediate(root);  // nothing half built stays in the scene
        return nullptr;
    }
}

GameObject* UiLayout::Load(const std::string& path, Transform* parent) {
    std::string text;
    // The extension is added here, so the path "Menu" reads "Menu.json".
    if (!Resources::ReadText(path + ".json", text)) {
        Debug::LogError("UiLayout: no layout '" + path + "'");
        return nullptr;
    }
    Json json;
    try {
        // Caught here and not left to Build, so the message can name the file.
        json = Json::parse(text);
    } catch (const std::exception& e) {
        Debug::LogError("UiLayout: '" + path + "' is not valid JSON: " + e.what());
        return nullptr;
    }
    GameObject* root = Build(json, parent);
    // Build has logged the reason but does not know the path, so this line adds it.
    if (!root) Debug::LogError("UiLayout: '" + path + "' could not be built");
    return root;
}

}  // namespace engine
