#pragma once
// The police tables (data asset "Police-Tables"): the offences and the five wanted levels the
// gameplay scene gives its crime manager.
#include <vector>

#include "city/Crime.h"
#include "core/common/DataAsset.h"

namespace Tolvek::PoliceSystem {

class PoliceTables : public ZQ::DataAsset<PoliceTables> {
public:
    static constexpr const char* ResourcePath = "Police-Tables";
    static constexpr const char* AssetName = "PoliceTables object";

    std::vector<Crime> CrimeTypes;
    std::vector<WantedLevel> WantedLevels;
};
ENGINE_JSON_RECORD(PoliceTables, CrimeTypes, WantedLevels)

}  // namespace Tolvek::PoliceSystem
