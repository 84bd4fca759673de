#pragma once
// TalkingPeoplePoints: groups of talking people shown only while the player is inside the
// trigger: a "Player" collider entering shows them all, one leaving hides them all.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class TalkingPeoplePoints : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> TalkingPpl;

    void OnTriggerEnter(engine::Collider* other) override { Show(other, true); }
    void OnTriggerExit(engine::Collider* other) override { Show(other, false); }

private:
    void Show(engine::Collider* other, bool shown);
};
