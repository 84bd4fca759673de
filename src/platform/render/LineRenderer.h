#pragma once
// LineRenderer: a line through its positions (a marked route on the mini map), in world space
// or in its object's space, with widths and colours at both ends.
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin; dropped ones are gone.
    void set_positionCount(int count);
    // Ignored (logged) outside 0 .. positionCount - 1.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& GetPositions() const { return positions_; }

    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();

protected:
    Bounds LocalBounds() const override;
    bool BoundsInWorldSpace() const override { return useWorldSpace; }

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
