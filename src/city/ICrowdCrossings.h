#pragma once
// The crossings between crowd paths, as a walker sees them: whether a point of its path is a
// crossing, where a crossing leads, and the record of which path a pedestrian belongs to. The
// pedestrian spawning manager implements it and registers itself here; with none registered a
// walker never crosses.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class WalkPath;

class ICrowdCrossings {
public:
    virtual ~ICrowdCrossings() = default;
    virtual bool CheckChangePointByPath(WalkPath* walkPath, int pointIndex) = 0;
    // The path to go on with and the point on it, or null.
    virtual WalkPath* GetChangedPath(WalkPath* currentPath, int fromPoint, int& ToPoint) = 0;
    virtual void ChangeCrowdPathByPathChanging(WalkPath* currentPath, int npcID) = 0;

    static ICrowdCrossings* Current() { return dynamic_cast<ICrowdCrossings*>(current_.get()); }
    static void SetCurrent(engine::Component* crossings) { current_ = crossings; }

private:
    static inline engine::Ref<engine::Component> current_;
};
