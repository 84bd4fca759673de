#pragma once
// The data asset "GameResources": the rim models and the tile counts of the brake-disk and
// tire texture atlases (grids of four columns).
#include <string>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/json/JsonRecord.h"

class GameResources : public engine::ScriptableObject {
public:
    int BrakeTexturesCount = 16;
    int TireTexturesCount = 4;
    std::vector<std::string> RimPaths;  // a rim index is a position here

    // Loaded on first use and kept; while it cannot be loaded every read logs and tries again.
    static GameResources* Instance();
    // Replaces the loaded asset (null: load it again on the next read).
    static void set_Instance(GameResources* asset);

    static constexpr const char* ResourcePath = "GameResources";

private:
    static inline GameResources* assigned_ = nullptr;
};
ENGINE_JSON_RECORD(GameResources, BrakeTexturesCount, TireTexturesCount, RimPaths)
