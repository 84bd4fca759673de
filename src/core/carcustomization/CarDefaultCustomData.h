#pragma once
// The data asset "Car-Default-Custom-Data": per catalogue car, the look it has before the
// player changes anything and the bounds of its wheel sliders. Looks are handed out as
// copies, so nothing done to them reaches the asset.
#include <memory>
#include <string>
#include <vector>

#include "core/carcustomization/CarCustomData.h"
#include "core/carcustomization/CarModificationLimits.h"
#include "platform/core/Resources.h"
#include "platform/json/JsonRecord.h"

class CarDefaultCustomData : public engine::ScriptableObject {
public:
    struct DefaultCustomData {
        std::string CarUnifiedId;
        ZQ::CarCustomization::CarCustomData Data;
        CarModificationLimits ModificationLimits;
    };

    std::vector<DefaultCustomData> DefaultData;

    // Loaded on first use and kept; while it cannot be loaded every read logs and tries again.
    static CarDefaultCustomData* Instance();
    // Replaces the loaded asset (null: load it again on the next read).
    static void set_Instance(CarDefaultCustomData* asset);

    // A new record with the default look of carId: the first entry's, else the built-in one.
    static std::shared_ptr<ZQ::CarCustomization::CarCustomData> GetCustomData(const std::string& carId);
    // The first entry's limits themselves, or null.
    static const CarModificationLimits* GetCarModificationLimits(const std::string& carId);

    static constexpr const char* ResourcePath = "Car-Default-Custom-Data";

private:
    static const DefaultCustomData* Find(const std::string& carId);
    static inline CarDefaultCustomData* assigned_ = nullptr;
};
ENGINE_JSON_RECORD(CarDefaultCustomData::DefaultCustomData, CarUnifiedId, Data, ModificationLimits)
ENGINE_JSON_RECORD(CarDefaultCustomData, DefaultData)
