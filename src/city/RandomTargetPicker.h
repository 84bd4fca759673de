#pragma once
// RandomTargetPicker: where a fleeing pedestrian runs to: the walk grid's cell mirrored
// through the grid's centre from the player's cell. The player is looked up 3 s after the
// pedestrian starts; until then (or without a grid) the pedestrian's own place is the target,
// so it does not move.
#include <vector>

#include "city/Grid.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class Unit;

class RandomTargetPicker : public engine::MonoBehaviour {
public:
    engine::Ref<::Grid> Grid;
    engine::Ref<::Unit> Unit;
    engine::Ref<engine::Transform> Player;
    std::vector<Node*> Dummy;  // the cells picked so far

    void Start() override;
    // playerPos is not used: the player's own place is.
    engine::Vector3 GetSafeDistance(engine::Vector3 playerPos);

private:
    void FindPlayer();
};
