#pragma once
// The gameplay scene's crime manager: its scene object is switched off while a cutscene runs.
#include "platform/core/MonoBehaviour.h"

namespace Tolvek::PoliceSystem {

class CrimeManager : public engine::MonoBehaviour {};

}  // namespace Tolvek::PoliceSystem
