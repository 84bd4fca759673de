#pragma once
// The data asset "GameResources": the rim models and the tile counts of the brake-disk and
// tire texture atlases (grids of four columns).
#include <string>
#include <vector>

#include "core/common/DataAsset.h"
#include "platform/json/JsonRecord.h"

class GameResources : public ZQ::DataAsset<GameResources> {
public:
    static constexpr const char* ResourcePath = "GameResources";
    static constexpr const char* AssetName = "GameResources";

    int BrakeTexturesCount = 16;
    int TireTexturesCount = 4;
    std::vector<std::string> RimPaths;  // a rim index is a position here
};
ENGINE_JSON_RECORD(GameResources, BrakeTexturesCount, TireTexturesCount, RimPaths)
