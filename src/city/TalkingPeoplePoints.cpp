/*
 * Both trigger callbacks end in Show, which skips groups whose reference is empty.
 */
#include "city/TalkingPeoplePoints.h"

#include "platform/physics/Collider.h"

void TalkingPeoplePoints::Show(engine::Collider* other, bool shown) {
    if (!other || !other->CompareTag("Player")) return;
    for (const auto& group : TalkingPpl)
        if (group) group->SetActive(shown);
}
