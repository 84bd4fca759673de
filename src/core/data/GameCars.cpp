/*
 * Answers catalogue queries by a linear search for the car id. Find returns the live entry, which
 * the public methods copy, point into or update.
 */
#include "core/data/GameCars.h"

CarInfo* GameCars::Find(const std::string& carId) {
    GameCars* catalogue = Instance();
    if (!catalogue) return nullptr;
    for (CarInfo& car : catalogue->CarList)
        if (car.Id == carId) return &car;
    return nullptr;
}

CarInfo GameCars::GetCarInfo(const std::string& carId) {
    const CarInfo* car = Find(carId);
    return car ? *car : CarInfo{};
}

const CarModificationLimits* GameCars::GetCarModificationLimits(const std::string& carId) {
    const CarInfo* car = Find(carId);
    return car ? &car->ModificationLimits : nullptr;
}

// Changes show through pointers already obtained from GetCarModificationLimits, since they lead to
// the same entry. An unknown id changes nothing.
void GameCars::SaveCarModificationLimits(const std::string& carId, const CarModificationLimits& limits) {
    if (CarInfo* car = Find(carId)) car->ModificationLimits = limits;
}
