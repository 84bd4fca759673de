#include "core/navigation/BackButton.h"

#include "core/navigation/BackManager.h"
#include "platform/core/Debug.h"
#include "platform/ui/Button.h"

namespace ZQ {

namespace {
// One handler shared by every back button.
void Back() { BackManager::PerformBack(); }
}  // namespace

void BackButton::Awake() {
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Debug::Log("[BackButton]: No button attached to this game object.", gameObject());
        return;
    }
    button->onClick.AddListener(&Back);
}

}  // namespace ZQ
