#pragma once
// PlayerBehaviour: broadcasts the local player's shots to the pedestrians that may flee. The
// player's weapon calls Shoot when it fires; the player is the character registered as the
// local one (ILocalCharacter), looked up 3 s after the scene starts, and until then a shot
// reaches nobody.
#include "platform/core/Action.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class PlayerBehaviour : public engine::MonoBehaviour {
public:
    engine::Action<engine::Vector3> OnShooting;  // the player's position
    engine::Ref<engine::Transform> player;

    void Start() override;
    void Shoot();
    // The local character's transform, or null while there is none.
    static engine::Transform* LocalPlayer();

private:
    void FindPlayer();
};
