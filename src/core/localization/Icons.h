#pragma once
// The icon table (data asset "Icons"): pictures by key.
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/json/JsonRecord.h"
#include "platform/ui/Sprite.h"

struct IconPair {
    std::string Key;
    engine::Ref<engine::Sprite> Icon;
};
ENGINE_JSON_RECORD(IconPair, Key, Icon)

class Icons : public engine::ScriptableObject {
public:
    std::vector<IconPair> IconList;

    // The loaded table; null (and logged) while the asset cannot be loaded.
    static Icons* Instance();
    // The icon of the first pair with the key; null when there is none (nothing logged).
    static engine::Sprite* GetIcon(const std::string& IconKey);

private:
    static inline engine::Ref<Icons> _instance;
};
ENGINE_JSON_RECORD(Icons, IconList)
