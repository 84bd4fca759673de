#pragma once
// The police of the gameplay scene: the templates of the two police cars (each with its officer),
// the officer on foot, the story's gang member and the race driver's car; and the scene's
// police: the crime manager with the police tables, the stars and meters of the HUD, the police
// car pool over the district's police spawn points, the arrest's respawn and a race driver on
// the district's closed route.
#include "platform/core/GameObject.h"

namespace ZQ::Scenes {

inline constexpr const char* kPoliceOfficer = "Police/Police-Officer";
inline constexpr const char* kGangMember = "Story/Gang-Member";
inline constexpr const char* kPoliceCaprice = "Police/Police-Car-Caprice";
inline constexpr const char* kPoliceCruiser = "Police/Police-Car-FJ-Cruiser";
inline constexpr const char* kRacerCar = "Race/Racer-Car";

void RegisterPoliceTemplates();
// Builds the scene's police into the district (its "City" group), with its displays on the gameplay HUD.
void BuildPolice(engine::GameObject* district);

}  // namespace ZQ::Scenes
