/*
 * Stores the points of a line and works out the box around them. Writes and reads check the index
 * against the current count, so the count has to be raised before new points are set one by one.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/Debug.h"

namespace engine {

void LineRenderer::set_positionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer.SetPosition index out of bounds!", this);
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return positions_[static_cast<size_t>(index)];
}

Bounds LineRenderer::LocalBounds() const {
    if (positions_.empty()) return Bounds();
    // Starts at the first point so that the origin is not drawn in: points at x 2 and 5 span 2 to
    // 5, not 0 to 5.
    Bounds box(positions_.front(), Vector3::zero());
    for (const Vector3& p : positions_) box.Encapsulate(p);
    box.Expand(std::max(startWidth, endWidth));
    return box;
}

}  // namespace engine
