#pragma once
// CrowdsController: the scene's decorative crowd groups, placed on a container's points, a
// different group on each point. A container with more points than there are groups gets a
// group on its first points only.
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class CrowdsContainer;

class CrowdsController : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::Transform>> Crowds;

    void Populate(CrowdsContainer* container);
};

// CrowdsContainer: places where crowd groups stand; Set (bound in the scene) asks the scene's
// controller to fill them.
class CrowdsContainer : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::Transform>> Points;

    void Set();
};
