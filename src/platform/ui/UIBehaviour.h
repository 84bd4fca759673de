#pragma once
// Base of the UI components.
#include "platform/core/MonoBehaviour.h"

namespace engine {

class RectTransform;

class UIBehaviour : public MonoBehaviour {
public:
    bool IsActive() const { return isActiveAndEnabled(); }
    // The object's RectTransform; null when the object has a plain Transform.
    RectTransform* rectTransform() const;

protected:
    // Something a layout reads of this component changed: the canvas above lays out again.
    void SetLayoutDirty() const;
    void EngineEnable() override;
    void EngineDisable() override;
};

}  // namespace engine
