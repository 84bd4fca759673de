/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen. World
 * points go through camera space to the viewport and then through pixelRect to the screen; the way
 * back undoes the same steps, and rays are built on top of it. Screen size, target texture and
 * rect all act through pixelRect, which also gives the aspect unless one was set. The frustum
 * planes are cached against a snapshot of the pose and projection.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/GeometryUtility.h"
#include "platform/core/Screen.h"

namespace engine {
namespace {

// Built on first use, so it does not depend on the order in which static objects are initialised.
// The pointers are not owned; EngineEnable adds them and EngineDisable takes them out.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// A point on the camera's own plane has no direction to it; keep the maths finite.
float SafeDepth(float z) {
    // Keeps the sign, so a point just behind the camera stays behind: -1e-7 becomes -1e-6, and 0
    // becomes 1e-6.
    constexpr float kTiny = 1e-6f;
    return std::abs(z) < kTiny ? (z < 0.0f ? -kTiny : kTiny) : z;
}

}  // namespace

Camera* Camera::main() {
    for (Camera* camera : Enabled())
        if (camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

// This is the live list, so enabling or disabling a camera while looping over it invalidates the
// loop's iterators.
const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

void Camera::EngineEnable() { Enabled().push_back(this); }

void Camera::EngineDisable() { std::erase(Enabled(), this); }

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(targetTexture_ ? targetTexture_->width() : Screen::width);
    const float h = static_cast<float>(targetTexture_ ? targetTexture_->height() : Screen::height);
    // Clamps the edges rather than the size, so a rect partly off the screen is cut, not shifted:
    // x -0.25 with width 1 covers 0 to 0.75, or pixels 0 to 600 of 800.
    const float xMin = std::clamp(rect.x, 0.0f, 1.0f), yMin = std::clamp(rect.y, 0.0f, 1.0f);
    const float xMax = std::clamp(rect.xMax(), 0.0f, 1.0f), yMax = std::clamp(rect.yMax(), 0.0f, 1.0f);
    return Rect::MinMaxRect(xMin * w, yMin * h, xMax * w, yMax * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::nearbyint(pixelRect().width)); }

int Camera::pixelHeight() const { return static_cast<int>(std::nearbyint(pixelRect().height)); }

float Camera::aspect() const {
    if (aspectSet_) return aspect_;
    const Rect r = pixelRect();
    // Uses the unrounded size; a view without height gets 1 instead of a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

void Camera::set_aspect(float value) {
    aspect_ = value;
    aspectSet_ = true;
}

// The exact reverse of ToWorldSpace: the position comes off before the rotation is undone. The
// object's scale plays no part.
Vector3 Camera::ToCameraSpace(Vector3 world) const {
    const Transform* t = transform();
    return Quaternion::Inverse(t->rotation()) * (world - t->position());
}

Vector3 Camera::ToWorldSpace(Vector3 local) const {
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

// With a 90 degree field of view and aspect 1, camera-space (2, 0, 4) has half height 4 and lands
// at x 0.75, y 0.5. Behind the camera the half height is negative and mirrors x and y, so callers
// must check that z is positive before trusting them.
Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Vector3 p = ToCameraSpace(position);
    float halfHeight = orthographicSize;
    if (!orthographic) halfHeight = SafeDepth(p.z) * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * aspect();
    return {0.5f + 0.5f * p.x / halfWidth, 0.5f + 0.5f * p.y / halfHeight, p.z};
}

// The perspective view narrows to the camera's position at z 0, so there every viewport point
// gives the same world point.
Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    float halfHeight = orthographicSize;
    if (!orthographic) halfHeight = position.z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * aspect();
    return ToWorldSpace({(2.0f * position.x - 1.0f) * halfWidth, (2.0f * position.y - 1.0f) * halfHeight, position.z});
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
    const Rect r = pixelRect();
    return {r.x + position.x * r.width, r.y + position.y * r.height, position.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
    const Rect r = pixelRect();
    // An empty rect divides by 1, which keeps the result finite.
    const float w = r.width > 0.0f ? r.width : 1.0f;
    const float h = r.height > 0.0f ? r.height : 1.0f;
    return {(position.x - r.x) / w, (position.y - r.y) / h, position.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const { return ViewportToScreenPoint(WorldToViewportPoint(position)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const { return ViewportToWorldPoint(ScreenToViewportPoint(position)); }

Ray Camera::ViewportPointToRay(Vector3 position) const {
    const Vector3 onNear = ViewportToWorldPoint({position.x, position.y, nearClipPlane});
    if (orthographic) return Ray(onNear, transform()->forward());
    // Perspective rays fan out from the camera's position, so nearClipPlane must not be 0 or the
    // direction would have no length. Orthographic rays all run parallel to forward.
    return Ray(onNear, onNear - transform()->position());
}

// Whatever CalculateFrustumPlanes reads must be listed here, or FrustumPlanes would return stale
// planes. Taking aspect() also catches changes of rect, screen size and target texture.
Camera::View Camera::CurrentView() const {
    const Transform* t = transform();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    return {{p.x, p.y, p.z, q.x, q.y, q.z, q.w, fieldOfView, aspect(), nearClipPlane, farClipPlane, orthographicSize},
            orthographic};
}

const std::array<Plane, 6>& Camera::FrustumPlanes() const {
    const View view = CurrentView();
    // The fields are public and can change without notice, so the snapshot is compared on each
    // call. The returned reference shows the new planes after a later recalculation.
    if (!planesValid_ || !(view == planesView_)) {
        planes_ = GeometryUtility::CalculateFrustumPlanes(this);
        planesView_ = view;
        planesValid_ = true;
    }
    return planes_;
}

Ray Camera::ScreenPointToRay(Vector3 position) const { return ViewportPointToRay(ScreenToViewportPoint(position)); }

}  // namespace engine
