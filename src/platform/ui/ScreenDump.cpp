/*
 * Prints the visible interface as text and answers whether one object is shown. Writing gathers
 * the enabled root canvases that are not faded out, sorts them by order, then walks each canvas's
 * tree depth first into one shared stream. The two small predicates decide which components earn a
 * line, and objects are labelled by their path.
 */
#include "platform/ui/ScreenDump.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace engine {
namespace {
// A graphic whose own colour is fully transparent counts as unseen, as does one faded out by its
// canvas groups.
bool Visible(const Graphic* g) {
    return g->isActiveAndEnabled() && g->color().a > 0.0f && CanvasGroup::Alpha(g->transform()) > 0.0f;
}

bool Shown(const Selectable* control) {
    return control->isActiveAndEnabled() && CanvasGroup::Alpha(control->transform()) > 0.0f;
}

// An inactive object ends the walk for its whole subtree. Parents are written before their
// children, and an object carrying several of the listed components gets one line for each.
void WriteTree(const Transform* t, std::ostringstream& out) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    for (const auto& c : go->components()) {
        const std::string path = ScreenDump::PathOf(go);
        if (auto* text = dynamic_cast<const Text*>(c.get()); text && Visible(text) && !text->text().empty())
            out << "  text \"" << path << "\": " << ArabicShaper::ToLogical(text->text()) << '\n';
        if (auto* button = dynamic_cast<const Button*>(c.get()); button && Shown(button))
            out << "  button \"" << path << "\" " << (button->IsInteractable() ? "interactable" : "disabled") << '\n';
        if (auto* field = dynamic_cast<const InputField*>(c.get()); field && Shown(field))
            out << "  input \"" << path << "\"" << (field->isFocused() ? " focused" : "") << ": "
                << field->text() << '\n';
        // Two fixed decimals keep the output uniform, for example 0.50 of 0.00..1.00.
        if (auto* slider = dynamic_cast<const Slider*>(c.get()); slider && Shown(slider))
            out << "  slider \"" << path << "\" " << std::fixed << std::setprecision(2) << slider->value() << " of "
                << slider->minValue() << ".." << slider->maxValue() << '\n';
        if (auto* toggle = dynamic_cast<const Toggle*>(c.get()); toggle && Shown(toggle))
            out << "  toggle \"" << path << "\" " << (toggle->isOn() ? "on" : "off") << '\n';
    }
    for (const Transform* child : t->children()) WriteTree(child, out);
}
}  // namespace

// Walks up the parents and prepends each name, giving for example Canvas/Panel/Ok. The object must
// not be null.
std::string ScreenDump::PathOf(const GameObject* go) {
    std::string path = go->name();
    for (const Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

bool ScreenDump::IsShown(const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    // Objects without a rectangle need no canvas, so being active is enough.
    if (!dynamic_cast<const RectTransform*>(go->transform())) return true;
    const Transform* root = go->transform();
    const Canvas* canvas = nullptr;
    // The walk does not stop at the first match, so the topmost root canvas found is the one
    // tested.
    for (const Transform* t = root; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) canvas = c;
    return canvas && canvas->isActiveAndEnabled() && CanvasGroup::Alpha(root) > 0.0f;
}

std::string ScreenDump::Write() {
    std::vector<Canvas*> canvases;
    for (Canvas* c : Object::FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas() && CanvasGroup::Alpha(c->transform()) > 0.0f)
            canvases.push_back(c);
    // A stable sort leaves canvases of equal order in the sequence the search returned them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    std::ostringstream out;
    if (canvases.empty()) out << "(no canvas)\n";
    for (const Canvas* c : canvases) {
        out << "canvas \"" << PathOf(c->gameObject()) << "\" order " << c->sortingOrder() << '\n';
        WriteTree(c->transform(), out);
    }
    return out.str();
}

}  // namespace engine
