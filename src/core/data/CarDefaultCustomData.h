#pragma once
// The data asset "Car-Default-Custom-Data": per catalogue car, the look it has before the
// player changes anything and the bounds of its wheel sliders. Looks are handed out as
// copies, so nothing done to them reaches the asset.
#include <memory>
#include <string>
#include <vector>

#include "core/common/DataAsset.h"
#include "core/data/CarModificationLimits.h"
#include "core/profile/CarCustomData.h"
#include "platform/json/JsonRecord.h"

class CarDefaultCustomData : public ZQ::DataAsset<CarDefaultCustomData> {
public:
    static constexpr const char* ResourcePath = "Car-Default-Custom-Data";
    static std::string NotFoundLog() { return "[ZQ] FETAL ERROR: CarDefaultCustomData NOT Found !!!"; }

    struct DefaultCustomData {
        std::string CarUnifiedId;
        ZQ::CarCustomization::CarCustomData Data;
        CarModificationLimits ModificationLimits;
    };

    std::vector<DefaultCustomData> DefaultData;

    // A new record with the default look of carId: the first entry's, else the built-in one.
    static std::shared_ptr<ZQ::CarCustomization::CarCustomData> GetCustomData(const std::string& carId);
    // The first entry's limits themselves, or null.
    static const CarModificationLimits* GetCarModificationLimits(const std::string& carId);

private:
    static const DefaultCustomData* Find(const std::string& carId);
};
ENGINE_JSON_RECORD(CarDefaultCustomData::DefaultCustomData, CarUnifiedId, Data, ModificationLimits)
ENGINE_JSON_RECORD(CarDefaultCustomData, DefaultData)
