#pragma once
// PlayerCriminalHistory: the player character's police record, the points of its offences since
// the last reset and the wanted level they give.
#include "platform/core/Action.h"
#include "platform/core/MonoBehaviour.h"

namespace Tolvek::PoliceSystem {

class PlayerCriminalHistory : public engine::MonoBehaviour {
public:
    int CrimePoints = 0;
    int WantedLevel = 0;  // 0 (none) to 5
    float WitnessAreaRadius = 50.0f;  // metres around the player searched for witnesses
    // Raised when an offence changes the level.
    engine::Action<int> OnWantedLevelUpdate;
};

}  // namespace Tolvek::PoliceSystem
