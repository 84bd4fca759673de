/*
 * Turns anchors, pivot, size delta and anchored position into a local position and a rectangle,
 * and reads moves of the transform back into the anchored position. Place writes the local
 * position and remembers it in placedAt_; Sync compares the two to notice a move made from
 * outside. ChangeLayout keeps the order a change needs: sync the tree, change, place the tree,
 * mark it dirty. Sizes are not stored but worked out from the parent at each call, so a change
 * here reaches the rectangles below.
 */
#include "platform/ui/RectTransform.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

Vector2 Mul(const Vector2& a, const Vector2& b) { return Vector2(a.x * b.x, a.y * b.y); }

void Append(std::vector<std::uint32_t>& out, std::initializer_list<float> values) {
    for (float v : values) out.push_back(std::bit_cast<std::uint32_t>(v));
}

// Parents come before children. A plain Transform child ends the walk, as a rectangle right below
// it has a zero parent rectangle and takes nothing from this tree.
void CollectTree(RectTransform* root, std::vector<RectTransform*>& out) {
    out.push_back(root);
    for (Transform* child : root->children())
        if (auto* rect = dynamic_cast<RectTransform*>(child)) CollectTree(rect, out);
}

}  // namespace

Rect RectTransform::ParentRect() const {
    if (auto* parentRect = dynamic_cast<const RectTransform*>(parent())) return parentRect->rect();
    return Rect(0.0f, 0.0f, 0.0f, 0.0f);
}

// The point in the parent's space where an anchored position of zero puts the pivot. With a parent
// running from -100 to 100 on x, anchors 0 and 1 and pivot 0.5, that is -100 + 200 * 0.5 = 0.
Vector2 RectTransform::AnchorReference() const {
    const Rect parentRect = ParentRect();
    const Vector2 anchor(anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                         anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y);
    return parentRect.min() + Mul(parentRect.size(), anchor);
}

void RectTransform::Sync() const {
    // Before the first Place there is nothing to compare with, so the anchored position stands.
    if (!placedAt_) return;
    const Vector3 local = localPosition();
    if (local.x == placedAt_->x && local.y == placedAt_->y) return;
    anchoredPosition_ = Vector2(local.x, local.y) - AnchorReference();
    placedAt_ = local;
}

void RectTransform::Place() {
    const Vector2 at = AnchorReference() + anchoredPosition_;
    const Vector3 local(at.x, at.y, localPosition().z);
    set_localPosition(local);
    placedAt_ = local;
}

void RectTransform::ChangeLayout(const std::function<void()>& change) {
    std::vector<RectTransform*> tree;
    CollectTree(this, tree);
    // Outside moves must be read back against the old anchors and sizes; after the change the
    // reference point may differ and the anchored positions would come out wrong.
    for (RectTransform* rect : tree) rect->Sync();
    change();
    for (RectTransform* rect : tree) rect->Place();
    MarkLayoutDirty();
}

void RectTransform::EngineAwake() {
    if (!placedAt_) Place();
}

void RectTransform::AppendLayoutState(std::vector<std::uint32_t>& out) const {
    const Vector3 local = localPosition(), scale = localScale();
    Append(out, {anchorMin_.x, anchorMin_.y, anchorMax_.x, anchorMax_.y, pivot_.x, pivot_.y, sizeDelta_.x, sizeDelta_.y,
                 anchoredPosition_.x, anchoredPosition_.y, local.x, local.y, local.z, scale.x, scale.y, scale.z});
    // The flag tells a placed rectangle from one never placed, so the values after it can't be
    // mistaken for a child's.
    out.push_back(placedAt_ ? 1 : 0);
    if (placedAt_) Append(out, {placedAt_->x, placedAt_->y, placedAt_->z});
    for (Transform* child : children())
        if (auto* rect = dynamic_cast<const RectTransform*>(child)) rect->AppendLayoutState(out);
}

void RectTransform::MarkLayoutDirty() {
    // Goes on through plain Transforms, so rectangles above them are marked too.
    for (Transform* t = this; t; t = t->parent())
        if (auto* rect = dynamic_cast<RectTransform*>(t)) rect->layoutDirty_ = true;
}

// Activity, pose and children all feed the layouts of this rectangle and those above it.
void RectTransform::EngineEnable() { MarkLayoutDirty(); }
void RectTransform::EngineDisable() { MarkLayoutDirty(); }
void RectTransform::OnTransformChanged() { MarkLayoutDirty(); }
void RectTransform::OnTransformChildrenChanged() { MarkLayoutDirty(); }

void RectTransform::OnTransformParentChanged() {
    // Keeping the local position (or never placed yet) keeps the anchored position;
    // keeping the world position gives a new one.
    Sync();
    ChangeLayout([] {});
}

void RectTransform::set_anchorMin(const Vector2& value) {
    if (value.x == anchorMin_.x && value.y == anchorMin_.y) return;
    ChangeLayout([&] { anchorMin_ = value; });
}

void RectTransform::set_anchorMax(const Vector2& value) {
    if (value.x == anchorMax_.x && value.y == anchorMax_.y) return;
    ChangeLayout([&] { anchorMax_ = value; });
}

void RectTransform::set_pivot(const Vector2& value) {
    if (value.x == pivot_.x && value.y == pivot_.y) return;
    ChangeLayout([&] { pivot_ = value; });
}

void RectTransform::set_sizeDelta(const Vector2& value) {
    if (value.x == sizeDelta_.x && value.y == sizeDelta_.y) return;
    ChangeLayout([&] { sizeDelta_ = value; });
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::set_anchoredPosition(const Vector2& value) {
    Sync();
    // Before the first Place even an equal value has to go through, or the local position would
    // not be set.
    if (placedAt_ && value.x == anchoredPosition_.x && value.y == anchoredPosition_.y) return;
    anchoredPosition_ = value;
    // The children's places depend on this rectangle's size and pivot, not on its position, so
    // they need no placing again.
    Place();
    MarkLayoutDirty();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2(1.0f - pivot_.x, 1.0f - pivot_.y));
}

// Moves the lower left corner and leaves the upper right: at pivot 0.5, size delta 100 and
// position 0, going from -50 to -30 gives size delta 80 and position 10, so offsetMax stays 50.
void RectTransform::set_offsetMin(const Vector2& value) {
    const Vector2 offset = value - offsetMin();
    ChangeLayout([&] {
        sizeDelta_ = sizeDelta_ - offset;
        anchoredPosition_ = anchoredPosition_ + Mul(offset, Vector2(1.0f - pivot_.x, 1.0f - pivot_.y));
    });
}

// The mirror case: the lower left corner stays, so the position moves by the pivot's share of the
// growth.
void RectTransform::set_offsetMax(const Vector2& value) {
    const Vector2 offset = value - offsetMax();
    ChangeLayout([&] {
        sizeDelta_ = sizeDelta_ + offset;
        anchoredPosition_ = anchoredPosition_ + Mul(offset, pivot_);
    });
}

// The pivot is the origin. Parent width 200, anchors 0.25 and 0.75 and size delta 20 give width
// 120, and at pivot 0.5 x runs from -60 to 60.
Rect RectTransform::rect() const {
    const Vector2 size = Mul(ParentRect().size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& corner : corners) corner = TransformPoint(corner);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 parentSize = ParentRect().size();
    // Solves rect() for the size delta: 150 wide in a parent of 200 with anchors 0 and 1 needs
    // -50.
    ChangeLayout([&] {
        if (axis == Axis::Horizontal)
            sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
        else
            sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    });
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const float anchor = (edge == Edge::Top || edge == Edge::Right) ? 1.0f : 0.0f;
    const int axis = horizontal ? 0 : 1;
    const float pivot = axis == 0 ? pivot_.x : pivot_.y;
    // The pivot's place relative to the edge, negative from the top and right: inset 10, size 50
    // and pivot 0.5 from the right give -35, so the rectangle ends 10 short of the edge.
    const float position = anchor == 0.0f ? inset + size * pivot : -inset - size * (1.0f - pivot);
    Vector2 anchorMin = anchorMin_, anchorMax = anchorMax_, sizeDelta = sizeDelta_, anchored = anchoredPosition();
    (axis == 0 ? anchorMin.x : anchorMin.y) = anchor;
    (axis == 0 ? anchorMax.x : anchorMax.y) = anchor;
    (axis == 0 ? sizeDelta.x : sizeDelta.y) = size;
    (axis == 0 ? anchored.x : anchored.y) = position;
    const auto same = [](const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; };
    // Placing a child where it already is stops here and marks no layout dirty.
    if (same(anchorMin, anchorMin_) && same(anchorMax, anchorMax_) && same(sizeDelta, sizeDelta_) &&
        same(anchored, anchoredPosition_))
        return;
    ChangeLayout([&] {
        anchorMin_ = anchorMin;
        anchorMax_ = anchorMax;
        sizeDelta_ = sizeDelta;
        anchoredPosition_ = anchored;
    });
}

}  // namespace engine
