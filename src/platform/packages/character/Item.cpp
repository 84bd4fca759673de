/*
 * Looks up attributes by name; the pointer returned lasts only until the attribute list is
 * resized.
 */
#include "platform/packages/character/Item.h"

namespace engine::character {

ItemAttribute* Item::GetItemAttribute(const std::string& attributeName) {
    for (ItemAttribute& a : attributes)
        if (a.name == attributeName) return &a;
    return nullptr;
}

}  // namespace engine::character
