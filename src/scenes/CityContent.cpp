/*
 * Turns the named component entries of a scene layout into components on the city's objects.
 * Registration names the physics layers and then stores one handler per component name; a handler
 * receives the object and its JSON settings. Optional settings fall back to the value the new
 * component already holds, so the defaults live in the component classes and not here. Settings
 * that name something unknown, such as a direction, an area or a light's object, throw
 * std::invalid_argument instead of being ignored.
 */
#include "scenes/CityContent.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "city/Grid.h"
#include "city/PathFinding.h"
#include "city/PathRequestManager.h"
#include "city/PeopleWalkPath.h"
#include "city/SpawnPoint.h"
#include "city/VDM_AIBrakeZone.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/packages/crowd/CrossingSignal.h"
#include "platform/packages/traffic/TrafficLight.h"
#include "platform/packages/traffic/WaypointContainer.h"
#include "platform/packages/vehicle/VDM_AIWaypointsContainer.h"
#include "scenes/CityProps.h"
#include "scenes/WorldLayout.h"

namespace ZQ::Scenes {
namespace {
using engine::GameObject;
using Json = WorldLayout::Json;

// Sets one bit per listed layer: layers 8 and 12 give 256 + 4096 = 4352. A layer listed twice
// changes nothing, and an empty list gives 0, a mask that matches no layer. A single name outside
// a list is rejected.
engine::LayerMask Mask(const Json& v) {
    if (!v.is_array()) throw std::invalid_argument("a layer mask needs a list of layers");
    int mask = 0;
    for (const Json& layer : v) mask |= 1 << WorldLayout::ReadLayer(layer);
    return mask;
}

// A number is taken as it stands, without checking that such an area exists. A name is looked up,
// and a negative result means it is unknown.
int Area(const Json& v) {
    if (v.is_number_integer()) return v.get<int>();
    const int area = engine::NavMesh::GetAreaFromName(v.get<std::string>());
    if (area < 0) throw std::invalid_argument("no navigation area named '" + v.get<std::string>() + "'");
    return area;
}

// The match is exact, including upper and lower case. A new direction needs an entry in this table
// before layouts can use it.
WalkPath::EnumDir Direction(const std::string& name) {
    using D = WalkPath::EnumDir;
    static const std::pair<const char*, D> names[] = {{"Forward", D::Forward},     {"Backward", D::Backward},
                                                      {"HugLeft", D::HugLeft},     {"HugRight", D::HugRight},
                                                      {"WeaveLeft", D::WeaveLeft}, {"WeaveRight", D::WeaveRight}};
    for (const auto& [n, d] : names)
        if (name == n) return d;
    throw std::invalid_argument("no path direction '" + name + "'");
}

void AddPeopleWalkPath(GameObject& go, const Json& s) {
    auto* path = go.AddComponent<PeopleWalkPath>();
    // Passing the field's current value as the default keeps it when the key is absent. A key with
    // a value of the wrong type still throws.
    path->numberOfWays = s.value("numberOfWays", path->numberOfWays);
    path->lineSpacing = s.value("lineSpacing", path->lineSpacing);
    path->loopPath = s.value("loopPath", path->loopPath);
    if (s.contains("direction")) path->direction = Direction(s["direction"].get<std::string>());
    path->IsActive = s.value("IsActive", path->IsActive);
    path->_ignorePeople = s.value("_ignorePeople", path->_ignorePeople);
    // The children must exist before this handler runs, as later ones are not picked up. Both
    // lists are filled in child order, so the same index means the same point in each. The
    // positions are world positions taken now; a point moved afterwards changes only what its
    // transform reports.
    for (engine::Transform* point : go.transform()->children()) {
        path->pathPoint.push_back(point->position());
        path->pathPointTransform.emplace_back(point);
    }
}

// The phases in order; each names the objects it shows by their paths under the light.
void AddTrafficLight(GameObject& go, const Json& s) {
    auto* light = go.AddComponent<engine::TrafficLight>();
    light->startOffset = s.value("startOffset", light->startOffset);
    // Without "phases" the loop runs over an empty array and the light gets none.
    for (const Json& p : s.value("phases", Json::array())) {
        engine::TrafficLightPhase phase;
        phase.name = p.value("name", phase.name);
        phase.duration = p.value("duration", phase.duration);
        for (const Json& path : p.value("objects", Json::array())) {
            // The path is relative to the light itself, so the shown objects have to be below it
            // and already created.
            engine::Transform* object = go.transform()->Find(path.get<std::string>());
            if (!object)
                throw std::invalid_argument("the light '" + go.name() + "' has no object '" + path.get<std::string>() +
                                            "'");
            phase.objects.emplace_back(object->gameObject());
        }
        // The phase is moved, not copied, and must not be read after this line.
        light->phases.push_back(std::move(phase));
    }
}

void AddGrid(GameObject& go, const Json& s) {
    auto* grid = go.AddComponent<Grid>();
    if (s.contains("gridWorldSize")) {
        const Json& size = s["gridWorldSize"];
        // Checked before indexing, so a list of the wrong length is reported with a clear message.
        // The second number is the extent along z, though it is stored as the y of a 2D vector.
        if (!size.is_array() || size.size() != 2) throw std::invalid_argument("gridWorldSize needs two numbers");
        grid->gridWorldSize = {size[0].get<float>(), size[1].get<float>()};
    }
    grid->nodeRadius = s.value("nodeRadius", grid->nodeRadius);
    if (s.contains("unwalkableMask")) grid->unwalkableMask = Mask(s["unwalkableMask"]);
    // Each region must have a "terrainMask", since at() throws without it; a missing penalty
    // counts as 0. The regions keep the order of the layout.
    for (const Json& region : s.value("walkableRegions", Json::array()))
        grid->walkableRegions.push_back({Mask(region.at("terrainMask")), region.value("terrainPenalty", 0)});
}

void RegisterLayers() {
    using namespace CityLayers;
    engine::LayerMask::SetLayerName(Player, "Player");
    engine::LayerMask::SetLayerName(Vehicle, "Vehicle");
    engine::LayerMask::SetLayerName(Enemy, "Enemy");
    engine::LayerMask::SetLayerName(MapProps, "MapProps");
    engine::LayerMask::SetLayerName(TrafficObjects, "TrafficObjects");
    engine::LayerMask::SetLayerName(People, "People");
}
}  // namespace

void RegisterCityContent() {
    // The names come first because masks in a layout may refer to layers by name when the handlers
    // run.
    RegisterLayers();
    WorldLayout::RegisterComponent("WaypointContainer", [](GameObject& go, const Json& s) {
        auto* lane = go.AddComponent<engine::WaypointContainer>();
        lane->linkDistance = s.value("linkDistance", lane->linkDistance);
    });
    WorldLayout::RegisterComponent("VDM_AIWaypointsContainer", [](GameObject& go, const Json& s) {
        auto* route = go.AddComponent<engine::VDM_AIWaypointsContainer>();
        route->closedLoop = s.value("closedLoop", route->closedLoop);
        // Child order becomes driving order, so reordering the children in a layout changes the
        // route.
        for (engine::Transform* point : go.transform()->children()) route->waypoints.emplace_back(point);
    });
    WorldLayout::RegisterComponent("VDM_AIBrakeZone", [](GameObject& go, const Json& s) {
        auto* zone = go.AddComponent<VDM_AIBrakeZone>();
        zone->targetSpeed = s.value("targetSpeed", zone->targetSpeed);
    });
    WorldLayout::RegisterComponent("TrafficLight", AddTrafficLight);
    WorldLayout::RegisterComponent("PeopleWalkPath", AddPeopleWalkPath);
    WorldLayout::RegisterComponent("CrossingSignal",
                                   [](GameObject& go, const Json&) { go.AddComponent<engine::CrossingSignal>(); });
    WorldLayout::RegisterComponent("NavMeshSurface",
                                   [](GameObject& go, const Json&) { go.AddComponent<engine::NavMeshSurface>(); });
    WorldLayout::RegisterComponent("NavMeshModifier", [](GameObject& go, const Json& s) {
        auto* modifier = go.AddComponent<engine::NavMeshModifier>();
        // Tested with contains() because the value may be a number or a name and has to go through
        // Area; when absent, the modifier keeps its own area.
        if (s.contains("area")) modifier->area = Area(s["area"]);
        modifier->ignoreFromBuild = s.value("ignoreFromBuild", modifier->ignoreFromBuild);
    });
    WorldLayout::RegisterComponent("Grid", AddGrid);
    WorldLayout::RegisterComponent("PathFinding", [](GameObject& go, const Json&) { go.AddComponent<PathFinding>(); });
    WorldLayout::RegisterComponent("PathRequestManager",
                                   [](GameObject& go, const Json&) { go.AddComponent<PathRequestManager>(); });
    RegisterCityProps();
}

}  // namespace ZQ::Scenes
