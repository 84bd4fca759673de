#pragma once
// PathSwitcher: moves its spline walkers to another spline. Switch(index) takes every walker
// back to its start position on TargetPath[index]; an index outside TargetPath is refused
// (logged) and changes nothing.
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/packages/spline/Spline.h"
#include "platform/packages/spline/SplineWalker.h"

class PathSwitcher : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::SplineWalker>> Walkers;
    std::vector<engine::Ref<engine::Spline>> TargetPath;

    void Switch(int index);
};
