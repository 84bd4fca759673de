#pragma once
// The gameplay scene's mini map: the transform it follows and the player's route agent.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Tolvek::MiniMap {

class MiniMap : public engine::MonoBehaviour {
public:
    // The scene's map, found by a scene search and kept while it lives; null when there is none.
    static MiniMap* Instance();

    engine::Ref<engine::Transform> Target;

    // The transform the map follows (the player's route agent comes with the map's routes).
    void SetTarget(engine::Transform* target);

private:
    static inline engine::Ref<MiniMap> instance_;
};

}  // namespace Tolvek::MiniMap
