/*
 * Searches the list from the front on each call, so lookups slow as it grows.
 */
#include "core/localization/Icons.h"

engine::Sprite* Icons::GetIcon(const std::string& IconKey) {
    const Icons* table = Instance();
    if (!table) return nullptr;
    for (const IconPair& pair : table->IconList)
        if (pair.Key == IconKey) return pair.Icon;
    return nullptr;
}
