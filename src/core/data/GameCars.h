#pragma once
// The car catalogue (data asset "Game-Cars"): every car the game knows, in the order the
// shops show them.
#include <string>
#include <vector>

#include "core/common/DataAsset.h"
#include "core/data/CarModificationLimits.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonRecord.h"
#include "platform/ui/Sprite.h"

struct CarInfo {
    std::string Id;    // kept in the profile's owned cars and car looks
    std::string Path;  // resource path of the car's object template
    engine::Ref<engine::Sprite> PreviewImage;
    bool IsPremium = false;  // priced in gold, else in cash
    int Price = 0;
    CarModificationLimits ModificationLimits;
};
ENGINE_JSON_RECORD(CarInfo, Id, Path, PreviewImage, IsPremium, Price, ModificationLimits)

class GameCars : public ZQ::DataAsset<GameCars> {
public:
    static constexpr const char* ResourcePath = "Game-Cars";
    static constexpr const char* AssetName = "GameCars object";

    std::vector<CarInfo> CarList;

    // A copy of the first car with the id; a car with every field empty when there is none.
    static CarInfo GetCarInfo(const std::string& carId);
    // The limits of the first car with the id; null when there is none.
    static const CarModificationLimits* GetCarModificationLimits(const std::string& carId);
    // Replaces the limits of the first car with the id in the loaded catalogue (not on disk).
    static void SaveCarModificationLimits(const std::string& carId, const CarModificationLimits& limits);

private:
    static CarInfo* Find(const std::string& carId);
};
ENGINE_JSON_RECORD(GameCars, CarList)
