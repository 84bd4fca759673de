#pragma once
// Camera: a view of the scene from its object, looking along the object's forward axis
// (+z) with +y up. Viewport points run from (0, 0) bottom-left to (1, 1) top-right of the
// camera's rect; screen points are pixels of the screen (or of the target texture); the z of
// both is the distance in world units in front of the camera.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Plane.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/render/RenderTexture.h"

namespace engine {

enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
inline DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(DepthTextureMode value, DepthTextureMode flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
}

class Camera : public Behaviour {
public:
    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int cullingMask = -1;  // every layer
    float depth = 0.0f;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    // The part of the screen drawn into, in viewport units.
    Rect rect = Rect(0.0f, 0.0f, 1.0f, 1.0f);

    RenderTexture* targetTexture() const { return targetTexture_.get(); }
    void set_targetTexture(RenderTexture* texture) { targetTexture_ = texture; }
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height: pixelWidth / pixelHeight unless set.
    float aspect() const;
    void set_aspect(float value);
    void ResetAspect() { aspectSet_ = false; }

    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;
    Vector3 ViewportToScreenPoint(Vector3 position) const;
    // From the near plane through the point.
    Ray ViewportPointToRay(Vector3 position) const;
    Ray ScreenPointToRay(Vector3 position) const;

    // The planes of the view (GeometryUtility::CalculateFrustumPlanes), kept until the camera's
    // pose or projection changes.
    const std::array<Plane, 6>& FrustumPlanes() const;

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    // Camera space: x right, y up, z forward.
    Vector3 ToCameraSpace(Vector3 world) const;
    Vector3 ToWorldSpace(Vector3 local) const;
    // Everything the planes depend on, compared exactly.
    struct View {
        float values[12];
        bool orthographic;
        bool operator==(const View&) const = default;
    };
    View CurrentView() const;

    Ref<RenderTexture> targetTexture_;
    float aspect_ = 1.0f;
    bool aspectSet_ = false;
    mutable std::array<Plane, 6> planes_;
    mutable View planesView_{};
    mutable bool planesValid_ = false;
};

}  // namespace engine
