/*
 * Builds one settings object on the first Instance call; later calls return it.
 */
#include "platform/packages/vehicle/VehicleSettings.h"

namespace engine {

VehicleSettings& VehicleSettings::Instance() {
    static VehicleSettings settings;
    return settings;
}

}  // namespace engine
