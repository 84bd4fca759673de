#include "core/profile/CarCustomData.h"

#include "core/data/CarDefaultCustomData.h"

namespace ZQ::CarCustomization {

// Every member is a value (the paint, wheel and decal lists hold their entries), so the
// copy constructor already shares nothing.
std::shared_ptr<CarCustomData> CarCustomData::Copy(const CarCustomData& other) {
    return std::make_shared<CarCustomData>(other);
}

std::shared_ptr<CarCustomData> CarCustomData::GetDefaultData(const std::string& carUnifiedId) {
    return CarDefaultCustomData::GetCustomData(carUnifiedId);
}

}  // namespace ZQ::CarCustomization
