/*
 * Fills the lanes of a walk path with pooled pedestrians, either many at once or singly.
 * SpawnPeople measures each lane, spaces the walkers along it with some jitter and drops them to
 * the ground; SpawnOnePeople puts one at a lane's end for its direction. Both take a pedestrian
 * from the shared pool and pass it through Prepare, which copies the path's settings onto it,
 * before MovePath is told its lane and next point. Both also draw the curve first if the lanes are
 * still empty.
 */
#include "city/PeopleWalkPath.h"

#include <string>

#include "city/MovePath.h"
#include "city/Passersby.h"
#include "city/PlayerPedsSpawner.h"
#include "city/SpawnPoint.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/packages/crowd/CrossingSignal.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

using namespace engine;

namespace {
constexpr int kPeopleLayer = 17;
constexpr float kCrossingRayHeight = 10000.0f;
constexpr float kBoxHeight = 3.0f;
constexpr float kBoxLength = 1.0f;
}

void PeopleWalkPath::Start() {
    // The setting names only layers, not this path, so it holds for everything on that layer.
    if (_ignorePeople) Physics::IgnoreLayerCollision(kPeopleLayer, kPeopleLayer);
    DrawCurved();
    // A looped path gets no spawn points here; its lanes have no open end to enter by.
    if (!loopPath) CreateSpawnPoints();
}

void PeopleWalkPath::CreateSpawnPoints() {
    Debug::Log("Creating spawn points", this);
    SpawnPoints.clear();
    const int n = ControlPointCount();
    for (int w = 0; w < Lanes(); ++w) {
        const auto& lane = points[static_cast<size_t>(w)];
        const bool forward = _forward[static_cast<size_t>(w)];
        // A lane must hold at least n + 2 points. With n = 6 a forward lane has its box at point 0
        // facing point 2, and a backward one at point 7 facing point 5.
        const Vector3 at = forward ? lane[0] : lane[static_cast<size_t>(n + 1)];
        const Vector3 facing = forward ? lane[2] : lane[static_cast<size_t>(n - 1)];
        SpawnPoints.emplace_back(SpawnPoint::PeopleCreate("SpawnPoint (Path " + std::to_string(w + 1) + ")", at, facing,
                                                          lineSpacing, w, forward, this, kBoxHeight, kBoxLength));
    }
}

void PeopleWalkPath::InitializePassersby(Passersby& passersby) const {
    passersby.animationState = animationState;
    passersby.distToPeople = distToPeople;
    passersby.viewAngle = viewAngle;
    passersby.viewRadius = viewRadius;
    passersby.runSpeed = runSpeed;
    passersby.walkSpeed = walkSpeed;
    passersby._overrideDefaultAnimationMultiplier = _overrideDefaultAnimationMultiplier;
    passersby._customWalkAnimationMultiplier = _customWalkAnimationMultiplier;
    passersby._customRunAnimationMultiplier = _customRunAnimationMultiplier;
    passersby.speedRotation = speedRotation;
}

NPCPedBase* PeopleWalkPath::TakePedestrian() {
    return PlayerPedsSpawner::PedsPool ? PlayerPedsSpawner::PedsPool->GetObject() : nullptr;
}

// Must run before MovePath::InitStartPosition, as both callers do, so that the walker already
// knows its path. dx and dz are only stored as the walker's finish offset; position is used as
// given, so a caller wanting the shift there adds it first.
bool PeopleWalkPath::Prepare(NPCPedBase& ped, Vector3 position, float dx, float dz) {
    MovePath* movePath = ped.GetComponent<MovePath>();
    Passersby* passersby = ped.GetComponent<Passersby>();
    if (!movePath || !passersby) {
        Debug::LogError("PeopleWalkPath: pedestrian " + ped.gameObject()->name() + " cannot walk", this);
        ped.gameObject()->SetActive(false);
        return false;
    }
    // Taken from the pool it walks again, whatever it did before it went back.
    passersby->set_enabled(true);
    movePath->set_enabled(true);
    ped.transform()->set_position(position);
    // Clears the heading left from an earlier walk; the callers turn the walker afterwards.
    ped.transform()->set_rotation(Quaternion::identity());
    movePath->randXFinish = dx;
    movePath->randZFinish = dz;
    InitializePassersby(*passersby);
    movePath->walkPath = this;
    movePath->_walkPointThreshold = nextPointThreshold;
    return true;
}

bool PeopleWalkPath::OnCrossing(Vector3 position) const {
    // The ray starts far overhead and every hit is examined, so a crossing is found even beneath
    // other colliders.
    for (const RaycastHit& hit :
         Physics::RaycastAll(position + Vector3::up() * kCrossingRayHeight, Vector3::down(), Mathf::Infinity,
                             Physics::AllLayers))
        if (hit.collider && hit.collider->GetComponent<CrossingSignal>()) return true;
    return false;
}

float PeopleWalkPath::GroundHeight(Vector3 position) const {
    float y = position.y;
    // Starts below any real distance so that the first hit counts. The farthest hit from above is
    // the lowest surface, which puts walkers under a roof or bridge rather than on it; with no hit
    // the given height stays.
    float farthest = -1.0f;
    for (const RaycastHit& hit : Physics::RaycastAll(position + Vector3::up() * highToSpawn, Vector3::down()))
        if (hit.distance > farthest) {
            farthest = hit.distance;
            y = hit.point.y;
        }
    return y;
}

Transform* PeopleWalkPath::Parent() {
    if (!parent) {
        GameObject* holder = GameObject::Create("walkingObjects");
        holder->transform()->SetParent(transform(), false);
        parent = holder;
    }
    return parent->transform();
}

std::list<int> PeopleWalkPath::SpawnPeople(int count) {
    std::list<int> ids;
    if (points.empty()) DrawCurved();
    Parent();
    // With pointLength[0] = 10 this gives 9 for a looped path and 8 for an open one.
    const int m = pointLength[0] - (loopPath ? 1 : 2);
    // Nobody asked for: nothing to spread (the spacing is a share of the count).
    if (m < 2 || points.empty() || count <= 0) return ids;
    for (int w = 0; w < Lanes(); ++w) {
        const std::vector<Vector3> route = MeasureLane(w, m);
        const float total = _distances.back();
        // This works out to total / count: for a total of 100, 5 walkers and a minimal length of 1
        // it is 1 + (100 - 5) / 5 = 20.
        const float spacing = _minimalObjectLength + (total - _minimalObjectLength * static_cast<float>(count)) /
                                                         static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            // A third of the spacing either way keeps neighbours in order: at spacing 20, walkers
            // meant for 20 and 40 stay at least 6.7 apart along the route.
            const float jitter = Random::Range(-spacing / 3.0f, spacing / 3.0f);
            // Each further lane starts one spacing later, so walkers in adjacent lanes do not line
            // up. At spacing 20 the first walker is near 20 in lane 0 and near 40 in lane 1.
            const float d = spacing * static_cast<float>(i + 1) + spacing * static_cast<float>(w) + jitter;
            Vector3 position = GetRoutePosition(route, d, m, loopPath);
            const float dx = Random::Range(-randXPos, randXPos);
            const float dz = Random::Range(-randZPos, randZPos);
            position.x += dx;
            position.z += dz;
            // Tested before the pool is asked, so a skipped place uses up no pedestrian; the lane
            // simply ends up with fewer than count.
            if (OnCrossing(position)) continue;
            position.y = GroundHeight(position);
            NPCPedBase* ped = TakePedestrian();
            if (!ped) break;
            if (!Prepare(*ped, position, dx, dz)) continue;
            MovePath* movePath = ped->GetComponent<MovePath>();
            const bool forward = Random::Range(0, 2) == 1;
            // Uses the same d that placed the walker, so its next point matches where it stands on
            // the route.
            const int p = GetRoutePoint(d, w, m, forward, loopPath);
            movePath->InitStartPosition(w, p, loopPath, forward);
            movePath->SetLookPosition();
            // These ids are what PlayerPedsSpawner::DeactivatePedsByIDs matches to send the
            // walkers back.
            ids.push_back(ped->ObjectUniqueId);
        }
    }
    return ids;
}

void PeopleWalkPath::SpawnOnePeople(int w, bool forward) {
    if (points.empty()) DrawCurved();
    const int n = ControlPointCount();
    // An unknown lane is refused before a pedestrian is taken from the pool.
    if (w < 0 || w >= Lanes()) return;
    NPCPedBase* ped = TakePedestrian();
    if (!ped) return;  // the request is used up; nobody is placed
    const auto& lane = points[static_cast<size_t>(w)];
    const float dx = Random::Range(-randXPos, randXPos);
    const float dz = Random::Range(-randZPos, randZPos);
    if (!Prepare(*ped, forward ? lane[1] : lane[static_cast<size_t>(n)], dx, dz)) return;
    ped->transform()->SetParent(Parent(), true);
    MovePath* movePath = ped->GetComponent<MovePath>();
    // With n = 6 a forward walker stands on point 1 and starts with index 1; a backward one stands
    // on point 6 and starts with index 5.
    movePath->InitStartPosition(w, forward ? 1 : n - 1, loopPath, forward);
    const Vector3 face = forward ? lane[2] : lane[static_cast<size_t>(n - 1)];
    const Vector3 at = ped->transform()->position();
    // Compared at the walker's own height: a point directly above or below gives no heading, so
    // the rotation from Prepare stays.
    if (Vector3{face.x, at.y, face.z} != at) ped->transform()->LookAt(face);
}
