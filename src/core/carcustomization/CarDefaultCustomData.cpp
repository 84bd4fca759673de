/*
 * Finds a car's entry by comparing ids in list order, then hands out its look as a copy or its
 * limits as a pointer into the asset.
 */
#include "core/carcustomization/CarDefaultCustomData.h"

#include "platform/core/Debug.h"

using ZQ::CarCustomization::CarCustomData;

CarDefaultCustomData* CarDefaultCustomData::Instance() {
    // Only set_Instance fills assigned_; without it each call goes through Resources::Load.
    if (assigned_) return assigned_;
    CarDefaultCustomData* asset = engine::Resources::Load<CarDefaultCustomData>(ResourcePath);
    if (!asset) engine::Debug::LogError("[ZQ] FETAL ERROR: CarDefaultCustomData NOT Found !!!");
    return asset;
}

void CarDefaultCustomData::set_Instance(CarDefaultCustomData* asset) { assigned_ = asset; }

const CarDefaultCustomData::DefaultCustomData* CarDefaultCustomData::Find(const std::string& carId) {
    CarDefaultCustomData* asset = Instance();
    if (!asset) return nullptr;
    for (const DefaultCustomData& entry : asset->DefaultData) {
        // Points into DefaultData, so changing that list can invalidate it.
        if (entry.CarUnifiedId == carId) return &entry;
    }
    return nullptr;
}

std::shared_ptr<CarCustomData> CarDefaultCustomData::GetCustomData(const std::string& carId) {
    const DefaultCustomData* entry = Find(carId);
    // An unknown car or a missing asset gives a default-constructed record, not null.
    return entry ? CarCustomData::Copy(entry->Data) : std::make_shared<CarCustomData>();
}

const CarModificationLimits* CarDefaultCustomData::GetCarModificationLimits(const std::string& carId) {
    const DefaultCustomData* entry = Find(carId);
    return entry ? &entry->ModificationLimits : nullptr;
}
