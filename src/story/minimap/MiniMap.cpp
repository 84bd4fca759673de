/*
 * Finds the scene's mini map on first use and stores the transform it follows.
 */
#include "story/minimap/MiniMap.h"

#include "platform/core/ObjectTemplates.h"

namespace Tolvek::MiniMap {

MiniMap* MiniMap::Instance() {
    // A search that finds nothing is repeated on the next call.
    if (!instance_) instance_ = engine::Object::FindObjectOfType<MiniMap>();
    return instance_;
}

void MiniMap::SetTarget(engine::Transform* target) { Target = target; }

}  // namespace Tolvek::MiniMap
