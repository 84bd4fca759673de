#pragma once
// Where one player of a room starts: the character's pose and its car's pose.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace ZQ {

class PlayerSpawnPoint : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> CharacterPoint;
    engine::Ref<engine::Transform> CarPoint;
};

}  // namespace ZQ
