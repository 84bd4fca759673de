/*
 * Moves and turns an object from the held keys once per frame. The step is worked out before the
 * turn, so a turn changes the walking direction from the next frame on.
 */
#include "core/devtools/SimpleCharacterMovement.h"

#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace {
constexpr float kTurnDegrees = 5.0f;
}  // namespace

void SimpleCharacterMovement::Update() {
    using engine::Input;
    using engine::KeyCode;
    engine::Transform* t = transform();
    engine::Vector3 step;
    // W wins when both keys are held, as D does over A below.
    if (Input::GetKey(KeyCode::W)) {
        step = t->forward() * MovementSpeed;
    } else if (Input::GetKey(KeyCode::S)) {
        step = t->forward() * -MovementSpeed;
    }
    if (Input::GetKey(KeyCode::D)) {
        t->Rotate(engine::Vector3::up() * kTurnDegrees);
    } else if (Input::GetKey(KeyCode::A)) {
        t->Rotate(engine::Vector3::up() * -kTurnDegrees);
    }
    const engine::Vector3 from = t->position();
    // Lerp limits the share to 1: the default 5 takes the whole step of 5 units, while 0.5 would
    // take 2.5.
    t->set_position(engine::Vector3::Lerp(from, from + step, LerpSpeed));
}
