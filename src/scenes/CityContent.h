#pragma once
// The city's part of the scene layouts: the physics layers the city's queries name, and the
// components a layout attaches by name under "components" (see WorldLayout):
//
//   WaypointContainer {linkDistance}          a traffic lane; its children are the nodes
//   TrafficLight {startOffset, phases [{name, duration, objects [paths under the light]}]}
//                                             cycles its phases, showing only the current one's objects
//   VDM_AIWaypointsContainer {closedLoop}     an AI driver's route; its children are the points
//   VDM_AIBrakeZone {targetSpeed}             caps the speed of AI drivers inside its trigger
//   PeopleWalkPath {numberOfWays, lineSpacing, loopPath, direction, IsActive, _ignorePeople}
//                                             a crowd path; its children are the control points
//   CrossingSignal {}                         marks a pedestrian crossing's collider
//   NavMeshSurface {}                         builds the navigation mesh when it wakes
//   NavMeshModifier {area, ignoreFromBuild}   the area ("Road", "Sidewalk", ...) of its colliders
//   Grid {gridWorldSize [x, z], nodeRadius, unwalkableMask, walkableRegions [{terrainMask,
//        terrainPenalty}]}, PathFinding {}, PathRequestManager {}   the walk grid and its search
//   PropRow {template}, CrowdsContainer {}    street props and talking groups (see CityProps)
//
// Layer masks are lists of layer names or numbers.
namespace ZQ::Scenes {

// Layer numbers the city's content and templates use.
namespace CityLayers {
inline constexpr int Player = 8;
inline constexpr int Vehicle = 9;
inline constexpr int Enemy = 10;
inline constexpr int MapProps = 12;
inline constexpr int TrafficObjects = 13;
inline constexpr int People = 17;  // pedestrians: they never collide with each other
}  // namespace CityLayers

// Names the layers and registers the component handlers (the props' too).
void RegisterCityContent();

}  // namespace ZQ::Scenes
