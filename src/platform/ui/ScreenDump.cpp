#include "platform/ui/ScreenDump.h"

#include <algorithm>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {
bool Visible(const Graphic* g) {
    return g->isActiveAndEnabled() && g->color().a > 0.0f && CanvasGroup::Alpha(g->transform()) > 0.0f;
}

void WriteTree(const Transform* t, std::ostringstream& out) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    for (const auto& c : go->components()) {
        if (auto* text = dynamic_cast<const Text*>(c.get()); text && Visible(text) && !text->text().empty())
            out << "  text \"" << ScreenDump::PathOf(go) << "\": " << ArabicShaper::ToLogical(text->text()) << '\n';
        if (auto* button = dynamic_cast<const Button*>(c.get()); button && button->isActiveAndEnabled() &&
                                                                 CanvasGroup::Alpha(button->transform()) > 0.0f)
            out << "  button \"" << ScreenDump::PathOf(go) << "\" "
                << (button->IsInteractable() ? "interactable" : "disabled") << '\n';
    }
    for (const Transform* child : t->children()) WriteTree(child, out);
}
}  // namespace

std::string ScreenDump::PathOf(const GameObject* go) {
    std::string path = go->name();
    for (const Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

std::string ScreenDump::Write() {
    std::vector<Canvas*> canvases;
    for (Canvas* c : Object::FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas() && CanvasGroup::Alpha(c->transform()) > 0.0f)
            canvases.push_back(c);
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
