#pragma once
// Key names as scripts and settings write them ("Escape", "Space", "A", "F1", "LeftShift").
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/KeyCode.h"

namespace engine {

std::optional<KeyCode> KeyCodeFromName(std::string_view name);
std::string_view KeyCodeName(KeyCode key);
// Every key name, separated by ", ", in the order of the enumeration.
std::string KeyCodeNamesList();

}  // namespace engine
