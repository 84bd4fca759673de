#pragma once
// The gameplay scene's traffic: the container object under which every traffic car lies.
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class TrafficSystem : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> CarsContainer;
};
