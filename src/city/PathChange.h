#pragma once
// A crossing from one crowd path to another: the paths, their registrations (filled when the
// owning trigger wakes) and the point pairs where a walker may switch.
#include <vector>

#include "platform/core/Ref.h"

class WalkPath;
class NPCPathControlPoints;

struct PathChangePoints {
    int pointFrom = 0;
    int pointTo = 0;
};

struct PathChange {
    engine::Ref<WalkPath> currentPath;
    engine::Ref<WalkPath> changePath;
    engine::Ref<NPCPathControlPoints> currentCtrlPoint;
    engine::Ref<NPCPathControlPoints> newCtrlPoint;
    std::vector<PathChangePoints> changePoints;
};
