#pragma once
// A story mission: its cutscene object templates in story order (index = cutscene index).
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

struct CinematicSequence {
    std::vector<engine::Ref<engine::GameObject>> Sequences;
};

struct Mission {
    CinematicSequence CinematicSequences;
};
