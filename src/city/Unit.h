#pragma once
// Unit: a pedestrian that flees from the player's shots. A shot within FiringEffectRange sends
// it running (OnWaypointReached is raised at once) along a grid path to the cell mirrored from
// the player's; a later shot replaces the path. The waypoint markers of a path last as long as
// its walk: they go when it is replaced, walked or empty, and with the pedestrian. A path of
// no waypoints (the target in the pedestrian's own cell) ends the flight at once. It listens
// to the shots, and walks the paths it asked for, only while enabled.
#include <vector>

#include "platform/core/Action.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class PlayerBehaviour;
class RandomTargetPicker;

class Unit : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> target;  // the marker template, then the marker itself
    engine::Ref<engine::Transform> Targets;
    std::vector<engine::Vector3> path;
    int targetIndex = 0;
    engine::Ref<engine::GameObject> WaypointsObjPresentation;
    engine::Ref<engine::Transform> WaypointsParent;
    std::vector<engine::Ref<engine::GameObject>> WaypointsObj;
    float MovingSpeed = 3.0f;
    engine::Ref<::PlayerBehaviour> PlayerBehaviour;
    engine::Ref<RandomTargetPicker> randomTargetPicker;
    float FiringEffectRange = 20.0f;
    engine::Action<> OnWaypointReached;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Run(engine::Vector3 playerPos);
    void OnPathFound(std::vector<engine::Vector3> newPath, bool pathSuccessful);
    void WaypointReached() { OnWaypointReached(); }
    bool IsFleeing() const { return following_; }

private:
    engine::Coroutine FollowPath();
    void Listen(bool on);
    void ReleaseWaypoints();
    void EndFlight();

    engine::RoutineHandle followRoutine_;
    engine::Ref<::PlayerBehaviour> listeningTo_;
    bool started_ = false;
    bool following_ = false;
};
