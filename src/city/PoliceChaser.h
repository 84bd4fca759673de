#pragma once
// PoliceChaser: a pooled police car.
#include "city/VDM_AICarController.h"

namespace Tolvek::PoliceSystem {

class PoliceChaser : public VDM_AICarController {};

}  // namespace Tolvek::PoliceSystem
