#pragma once
// The car catalogue (data asset "Game-Cars"): every car the game knows, in the order the
// shops show them.
#include <string>
#include <vector>

#include "core/carcustomization/CarModificationLimits.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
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

class GameCars : public engine::ScriptableObject {
public:
    std::vector<CarInfo> CarList;

    // The loaded catalogue; null (and logged) while the asset cannot be loaded.
    static GameCars* Instance();

    // A copy of the first car with the id; a car with every field empty when there is none.
    static CarInfo GetCarInfo(const std::string& carId);
    // The limits of the first car with the id; null when there is none.
    static const CarModificationLimits* GetCarModificationLimits(const std::string& carId);
    // Replaces the limits of the first car with the id in the loaded catalogue (not on disk).
    static void SaveCarModificationLimits(const std::string& carId, const CarModificationLimits& limits);

private:
    static CarInfo* Find(const std::string& carId);

    static inline engine::Ref<GameCars> _instance;
};
ENGINE_JSON_RECORD(GameCars, CarList)
