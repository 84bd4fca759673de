/*
 * Sets a walker's first target on its lane and later switches it to another path at a crossing.
 * walkPath must be set before InitStartPosition, which reads the lane points from it.
 */
#include "city/MovePath.h"

#include <charconv>
#include <string>

#include "city/ICrowdCrossings.h"
#include "city/WalkPath.h"
#include "platform/core/GameObject.h"

using namespace engine;

void MovePath::InitStartPosition(int _w, int _i, bool _loop, bool _forward) {
    w = _w;
    forward = _forward;
    loop = _loop;
    targetPointsTotal = walkPath->getPointsTotal(0) - 2;
    // From index 3 a forward walker heads for 4 and a backward one for 3; a looping walker at
    // either end starts at 1 or at the last target.
    if (_loop && (_i <= 0 || _i >= targetPointsTotal))
        targetPoint = _forward ? 1 : targetPointsTotal;
    else
        targetPoint = _forward ? _i + 1 : _i;
    finishPos = walkPath->getNextPoint(w, targetPoint);
}

void MovePath::SetLookPosition() {
    const Vector3 position = transform()->position();
    // Keeping the walker's own height makes it turn without tilting.
    const Vector3 look{finishPos.x, position.y, finishPos.z};
    if (look != position) transform()->LookAt(look);
}

void MovePath::ChangePath(int fromPoint) {
    ICrowdCrossings* crossings = ICrowdCrossings::Current();
    if (!crossings || !walkPath) return;
    int toPoint = 0;
    WalkPath* next = crossings->GetChangedPath(walkPath, fromPoint, toPoint);
    if (!next || !next->HasPoint(w, toPoint) || toPoint > next->getPointsTotal(0) - 2) return;
    // The id is the number the object's name begins with. The record moves before walkPath
    // changes, because it is looked up by the old path.
    const std::string& name = gameObject()->name();
    int id = 0;
    if (std::from_chars(name.data(), name.data() + name.size(), id).ec == std::errc())
        crossings->ChangeCrowdPathByPathChanging(walkPath, id);
    walkPath = next;
    targetPoint = toPoint;
    targetPointsTotal = next->getPointsTotal(0) - 2;
}
