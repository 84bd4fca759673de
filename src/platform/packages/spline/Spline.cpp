/*
 * Evaluates a curve through control points and lets callers address it by share of its length.
 * GetPoint and GetDirection first clamp or wrap t, then ParameterAt turns it into a segment
 * parameter through a cached table of cumulative lengths, and LocalAt evaluates the curve there.
 * Lengths are measured in local space; only the final point or direction is transformed to world
 * space.
 */
#include "platform/packages/spline/Spline.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace engine {

namespace {
constexpr int kSamplesPerSegment = 16;

// At s = 0 this gives p1 and at s = 1 it gives p2; p0 and p3 only shape the bend between them.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float s) {
    const float s2 = s * s, s3 = s2 * s;
    return (p1 * 2.0f + (p2 - p0) * s + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * s2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * s3) *
           0.5f;
}
}  // namespace

int Spline::SegmentCount() const {
    const int n = static_cast<int>(points.size());
    if (n < 2) return 0;
    return loop ? n : n - 1;
}

Vector3 Spline::LocalAt(float u) const {
    const int n = static_cast<int>(points.size());
    if (n == 0) return Vector3::zero();
    const int segments = SegmentCount();
    if (segments == 0) return points[0];
    const float span = static_cast<float>(segments);
    u = loop ? u - span * std::floor(u / span) : std::clamp(u, 0.0f, span);
    // At the end of an open curve u equals the segment count, so the index is held at the last
    // segment and s becomes 1, which lands on the last point.
    int i = std::min(static_cast<int>(u), segments - 1);
    const float s = u - static_cast<float>(i);
    const auto at = [&](int k) {
        if (loop) return points[static_cast<size_t>(((k % n) + n) % n)];
        return points[static_cast<size_t>(std::clamp(k, 0, n - 1))];
    };
    return CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), s);
}

const std::vector<float>& Spline::Table() const {
    // Points are public and can change at any time, so the table is compared with a copy of them
    // on each call and rebuilt on a difference. It holds at least the entry 0, which keeps back()
    // valid even without points.
    if (table_.empty() || tablePoints_ != points || tableLoop_ != loop) {
        tablePoints_ = points;
        tableLoop_ = loop;
        table_.assign(1, 0.0f);
        const int samples = SegmentCount() * kSamplesPerSegment;
        Vector3 previous = LocalAt(0.0f);
        for (int k = 1; k <= samples; ++k) {
            const Vector3 p = LocalAt(static_cast<float>(k) / kSamplesPerSegment);
            table_.push_back(table_.back() + Vector3::Distance(previous, p));
            previous = p;
        }
    }
    return table_;
}

float Spline::Length() const { return Table().back(); }

float Spline::ParameterAt(float t) const {
    const std::vector<float>& table = Table();
    const float total = table.back();
    if (table.size() < 2 || total <= 0.0f) return 0.0f;
    const float target = t * total;
    const auto it = std::lower_bound(table.begin(), table.end(), target);
    if (it == table.begin()) return 0.0f;
    if (it == table.end()) return static_cast<float>(table.size() - 1) / kSamplesPerSegment;
    const size_t k = static_cast<size_t>(it - table.begin());
    const float span = table[k] - table[k - 1];
    const float f = span > 0.0f ? (target - table[k - 1]) / span : 0.0f;
    // Interpolates between the two samples around the target: k = 5 and f = 0.5 give 4.5 / 16 =
    // 0.28125 of the first segment.
    return (static_cast<float>(k - 1) + f) / kSamplesPerSegment;
}

namespace {
float Normalise(float t, bool loop) {
    if (!loop) return Mathf::Clamp01(t);
    t -= std::floor(t);
    return t;
}
}  // namespace

Vector3 Spline::GetPoint(float t) const {
    return transform()->TransformPoint(LocalAt(ParameterAt(Normalise(t, loop))));
}

Vector3 Spline::GetDirection(float t) const {
    const float u = ParameterAt(Normalise(t, loop));
    const float step = 0.01f;
    const float segments = static_cast<float>(SegmentCount());
    // On an open curve the two sample points are held inside the ends, so at the very end the
    // direction looks backward from u - 0.01 to u. On a loop LocalAt wraps b.
    const float a = loop ? u : std::max(0.0f, u - step);
    const float b = loop ? u + step : std::min(segments, u + step);
    return transform()->TransformDirection(LocalAt(b) - LocalAt(a)).normalized();
}

}  // namespace engine
