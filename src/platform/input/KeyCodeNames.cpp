/*
 * Maps key codes to names and back through one table whose index is the numeric value of the code.
 * Lookup by name is a linear, case-sensitive search.
 */
#include "platform/input/KeyCodeNames.h"

#include <array>
#include <string>

namespace engine {
namespace {
constexpr size_t kCount = static_cast<size_t>(KeyCode::Count);

// In the order of the enumeration.
const std::array<std::string_view, kCount>& Names() {
    // Position is the only link to KeyCode, so a key inserted in the enumeration needs its name at
    // the same place here. A missing entry still compiles: the names after it shift and the last
    // slot is an empty view.
    static const std::array<std::string_view, kCount> names = {
        "None",      "Backspace", "Tab",        "Return",       "Escape",      "Space",      "Delete",
        "Alpha0",    "Alpha1",    "Alpha2",     "Alpha3",       "Alpha4",      "Alpha5",     "Alpha6",
        "Alpha7",    "Alpha8",    "Alpha9",     "A",            "B",           "C",          "D",
        "E",         "F",         "G",          "H",            "I",           "J",          "K",
        "L",         "M",         "N",          "O",            "P",           "Q",          "R",
        "S",         "T",         "U",          "V",            "W",           "X",          "Y",
        "Z",         "UpArrow",   "DownArrow",  "RightArrow",   "LeftArrow",   "LeftShift",  "RightShift",
        "LeftControl", "RightControl", "LeftAlt", "RightAlt",   "F1",          "F2",         "F3",
        "F4",        "F5",        "F6",         "F7",           "F8",          "F9",         "F10",
        "F11",       "F12",       "Mouse0",     "Mouse1",       "Mouse2"};
    return names;
}
}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    const auto& names = Names();
    // Starting at 1 leaves out "None", so that text gives nullopt, although KeyCodeName can return
    // it.
    for (size_t i = 1; i < kCount; ++i)
        if (names[i] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::string KeyCodeNamesList() {
    std::string list;
    for (size_t i = 1; i < kCount; ++i) list += std::string(i > 1 ? ", " : "") + std::string(Names()[i]);
    return list;
}

std::string_view KeyCodeName(KeyCode key) {
    size_t i = static_cast<size_t>(key);
    // A value outside the enumeration reads as "None" instead of indexing past the table.
    return i < kCount ? Names()[i] : std::string_view("None");
}

}  // namespace engine
