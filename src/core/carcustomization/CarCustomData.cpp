#include "core/carcustomization/CarCustomData.h"

namespace ZQ::CarCustomization {

// Every member is a value (the paint, wheel and decal lists hold their entries), so the
// copy constructor already shares nothing.
std::shared_ptr<CarCustomData> CarCustomData::Copy(const CarCustomData& other) {
    return std::make_shared<CarCustomData>(other);
}

}  // namespace ZQ::CarCustomization
