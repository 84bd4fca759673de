#include "platform/ui/UIBehaviour.h"

#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform* UIBehaviour::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void UIBehaviour::SetLayoutDirty() const {
    if (RectTransform* rect = rectTransform()) rect->MarkLayoutDirty();
}

// Switching a layout component or a graphic on or off changes what the layout sees.
void UIBehaviour::EngineEnable() {
    MonoBehaviour::EngineEnable();
    SetLayoutDirty();
}

void UIBehaviour::EngineDisable() {
    MonoBehaviour::EngineDisable();
    SetLayoutDirty();
}

}  // namespace engine
