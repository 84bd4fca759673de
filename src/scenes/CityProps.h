#pragma once
// The district's street props and standing crowds.
//
// Props are templates ("Props/Hydrant", "Props/Barrier" break when hit; "Props/Bin",
// "Props/Cone" are pushed about): free bodies on the "MapProps" layer, which the traffic's ray
// does not see and its bodies pass through, and which the navigation mesh leaves out, as it does
// every body. A layout places them with
//
//   PropRow {template}     a copy of the template stands on each child marker, as its child
//
// and a row of "Props" lists its markers along a sidewalk's edges. Talking groups stand on the
// points of a layout's CrowdsContainer {} (its children): one group a point, each shown only
// while the player is near it.
#include <string>

#include "platform/core/GameObject.h"

namespace ZQ::Scenes {

// The prop and crowd-figure templates and the layout components above.
void RegisterCityProps();
// One talking group for every point of the scene's crowd containers, placed on them.
void BuildStandingCrowds();
// What a player sees of them: the props standing (and how many of those were pushed off their
// place) and broken, and the talking groups shown.
std::string PropsDump();

}  // namespace ZQ::Scenes
