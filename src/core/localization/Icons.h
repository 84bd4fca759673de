#pragma once
// The icon table (data asset "Icons"): pictures by key.
#include <string>
#include <vector>

#include "core/common/DataAsset.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonRecord.h"
#include "platform/ui/Sprite.h"

struct IconPair {
    std::string Key;
    engine::Ref<engine::Sprite> Icon;
};
ENGINE_JSON_RECORD(IconPair, Key, Icon)

class Icons : public ZQ::DataAsset<Icons> {
public:
    static constexpr const char* ResourcePath = "Icons";
    static constexpr const char* AssetName = "Icons object";

    std::vector<IconPair> IconList;

    // The icon of the first pair with the key; null when there is none (nothing logged).
    static engine::Sprite* GetIcon(const std::string& IconKey);
};
ENGINE_JSON_RECORD(Icons, IconList)
