#pragma once
// CharacterSet: one head variant of a pedestrian model and the accessories and arms that may
// go with it; the random look of a pedestrian picks among them.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

struct CharacterSet {
    engine::Ref<engine::GameObject> Root;
    std::vector<engine::Ref<engine::GameObject>> Glasses;
    std::vector<engine::Ref<engine::GameObject>> Hats;
    std::vector<engine::Ref<engine::GameObject>> Masks;
    engine::Ref<engine::GameObject> LongHand;
    engine::Ref<engine::GameObject> ShortHand;
};
