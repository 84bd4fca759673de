/*
 * Gives a new profile its starting clothes and answers whether a car is owned.
 */
#include "core/profile/PlayerData.h"

#include <algorithm>

namespace {
// The clothes every player owns from the start.
constexpr const char* StartingItem = "tolvek";
}  // namespace

PlayerData::PlayerData() {
    OutfitsPurchaseHistory.Outfits = {StartingItem};
    OutfitsPurchaseHistory.Tops = {StartingItem};
    OutfitsPurchaseHistory.Bottoms = {StartingItem};
    OutfitsPurchaseHistory.Shoes = {StartingItem};
}

// The comparison is exact and case-sensitive; with no cars, any_of over the empty list gives
// false.
bool PlayerData::OwnsCar(const std::string& carId) const {
    return std::any_of(Cars.CarsList.begin(), Cars.CarsList.end(), [&](const CarData& car) { return car.Id == carId; });
}
