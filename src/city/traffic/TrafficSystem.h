#pragma once
// The gameplay scene's traffic: the container object under which every traffic car lies. In an
// online room the whole traffic goes at once. LoadCars is the scene builder's tool: a random
// car template at the first node ("TF-01") of every lane, driving that lane.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class TrafficSystem : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> IaCars;
    engine::Ref<engine::GameObject> CarsContainer;

    void Awake() override;
    // Shows the road marks of one driving side: "RoadMark" under every "Road-Mark" when
    // actualSide, "RoadMarkRev" under every "Road-Mark-Rev" when not.
    void InverseCarDirection(bool actualSide);
    // Replaces "CarContainer" by a new one holding a car per lane start; the count placed.
    int LoadCars();
};
