/*
 * Looks up a car's default look and wheel limits by exact id, in list order. Both public getters
 * go through Find, which gives null when the asset or the entry is absent.
 */
#include "core/data/CarDefaultCustomData.h"

using ZQ::CarCustomization::CarCustomData;

const CarDefaultCustomData::DefaultCustomData* CarDefaultCustomData::Find(const std::string& carId) {
    CarDefaultCustomData* asset = Instance();
    if (!asset) return nullptr;
    for (const DefaultCustomData& entry : asset->DefaultData) {
        if (entry.CarUnifiedId == carId) return &entry;
    }
    return nullptr;
}

std::shared_ptr<CarCustomData> CarDefaultCustomData::GetCustomData(const std::string& carId) {
    const DefaultCustomData* entry = Find(carId);
    return entry ? CarCustomData::Copy(entry->Data) : std::make_shared<CarCustomData>();
}

// Unlike the look, the limits are not copied: the pointer leads into the asset's list and must not
// be kept past a change to it.
const CarModificationLimits* CarDefaultCustomData::GetCarModificationLimits(const std::string& carId) {
    const DefaultCustomData* entry = Find(carId);
    return entry ? &entry->ModificationLimits : nullptr;
}
