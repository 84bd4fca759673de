#pragma once
// The records of the police system: an offence, a wanted level and the police car models.
#include <string>

#include "platform/json/JsonRecord.h"

namespace Tolvek::PoliceSystem {

enum class CopCarModel { ChavroletCaprice = 0, ToyotaFJCruiser = 1 };

// One kind of offence. CrimePoints starts at -1, "not filled": a record read from a table
// without its points is told apart from one that is worth nothing.
struct Crime {
    std::string Id;
    int CrimePoints = -1;
    bool MustHaveWitnesses = false;
};
ENGINE_JSON_RECORD(Crime, Id, CrimePoints, MustHaveWitnesses)

struct WantedLevel {
    int CrimePoints = 0;        // reached when the player's points are at least this
    int MaxChaseCars = 0;       // cars sent per offence at this level
    float CoolDownTimer = 0.0f;  // seconds away from the police to escape
    PoliceSystem::CopCarModel CopCarModel = PoliceSystem::CopCarModel::ChavroletCaprice;
};
ENGINE_JSON_RECORD(WantedLevel, CrimePoints, MaxChaseCars, CoolDownTimer, CopCarModel)

}  // namespace Tolvek::PoliceSystem
