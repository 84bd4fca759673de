#include "core/localization/Icons.h"

#include "platform/core/Debug.h"

Icons* Icons::Instance() {
    if (!_instance) {
        _instance = engine::Resources::Load<Icons>("Icons");
        if (!_instance) engine::Debug::LogError("[ZQ] FETAL: Icons object NOT Found !!!");
    }
    return _instance;
}

engine::Sprite* Icons::GetIcon(const std::string& IconKey) {
    const Icons* table = Instance();
    if (!table) return nullptr;
    for (const IconPair& pair : table->IconList)
        if (pair.Key == IconKey) return pair.Icon;
    return nullptr;
}
