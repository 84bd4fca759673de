/*
 * Checks 4x4 matrices against the same work done with vectors and quaternions, and against
 * hand-made values. A table of transforms is built into matrices, applied to a point, inverted and
 * taken apart again, so building and reading back must agree. The other tests cover a matrix
 * without an inverse, the storage order, the projections and the aiming matrix.
 */
#include <gtest/gtest.h>

#include "platform/math/Matrix4x4.h"
#include "NearVector.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

namespace {

struct Transform {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The last entry mirrors x. A mirror could be read back on another axis with a different rotation,
// so the checks below require the minus sign to return on x.
const Transform kTransforms[] = {
    {{0, 0, 0}, Quaternion::identity(), {1, 1, 1}},
    {{1, 2, 3}, Quaternion::Euler(30, 60, 90), {1, 1, 1}},
    {{-5, 0.5f, 8}, Quaternion::Euler(-10, 200, 45), {2, 0.5f, 3}},
    {{4, -4, 4}, Quaternion::Euler(0, 90, 0), {-1, 2, 2}},
};

}  // namespace

TEST(MatrixTest, TrsMatchesScaleRotateTranslateAndInvertsToIdentity) {
    const Vector3 p{0.3f, -1.2f, 2.5f};
    for (const Transform& t : kTransforms) {
        const Matrix4x4 m = Matrix4x4::TRS(t.position, t.rotation, t.scale);
        // Scale comes first, then rotation, then translation; another order would give a different
        // point once the scale is uneven.
        const Vector3 expected = t.rotation * Vector3::Scale(p, t.scale) + t.position;
        EXPECT_TRUE(Near(m.MultiplyPoint(p), expected));
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected));
        // MultiplyVector leaves out the translation, as directions have no position.
        EXPECT_TRUE(Near(m.MultiplyVector(p), t.rotation * Vector3::Scale(p, t.scale)));
        EXPECT_TRUE(Near(m.inverse().MultiplyPoint(m.MultiplyPoint(p)), p));
        EXPECT_EQ(m * m.inverse(), Matrix4x4::identity());
        EXPECT_EQ(Matrix4x4::Translate(t.position) * Matrix4x4::Rotate(t.rotation) *
                      Matrix4x4::Scale(t.scale),
                  m);
        // Rotation adds a factor of 1, so the determinant is the product of the scales: 2 * 0.5 *
        // 3 = 3, and -4 for the mirrored entry.
        EXPECT_NEAR(m.determinant(), t.scale.x * t.scale.y * t.scale.z, 1e-4f);
        EXPECT_TRUE(Near(m.GetPosition(), t.position));
        EXPECT_TRUE(Near(m.lossyScale(), t.scale));
        EXPECT_LT(Quaternion::Angle(m.rotation(), t.rotation), 0.01f);
    }
}

TEST(MatrixTest, SingularMatrixInvertsToZero) {
    // Flattening y loses information, so no inverse exists; the result is the zero matrix, not
    // infinities.
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.determinant(), 0.0f);
    EXPECT_EQ(flat.inverse(), Matrix4x4::zero());
}

TEST(MatrixTest, RowsColumnsAndTranspose) {
    Matrix4x4 m;
    // Each cell holds its own storage index, so row 1, column 2 reads 1 + 2 * 4 = 9.
    for (int i = 0; i < 16; ++i) m.m[i] = float(i);
    EXPECT_EQ(m(1, 2), 9.0f);  // column-major storage
    EXPECT_EQ(m.GetColumn(2), Vector4(8, 9, 10, 11));
    EXPECT_EQ(m.GetRow(1), Vector4(1, 5, 9, 13));
    EXPECT_EQ(m.transpose().GetColumn(1), m.GetRow(1));
    m.SetRow(3, {0, 0, 0, 1});
    EXPECT_EQ(m(3, 0), 0.0f);
    EXPECT_EQ(m(3, 3), 1.0f);
    // Multiplying by the unit z vector picks out column 2, whose last cell is 0 since SetRow.
    EXPECT_EQ(m * Vector4(0, 0, 1, 0), m.GetColumn(2));
}

TEST(MatrixTest, ProjectionsMapTheViewVolumeOntoClipSpace) {
    const Matrix4x4 perspective = Matrix4x4::Perspective(90, 2, 1, 100);
    // The camera looks down -z: the near plane maps to depth -1, the far plane to +1.
    EXPECT_TRUE(Near(perspective.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
    EXPECT_TRUE(Near(perspective.MultiplyPoint({0, 0, -100}), {0, 0, 1}));
    // With a 90 degree field of view the near plane at 1 is 1 high from its centre and, at aspect
    // 2, 2 wide. This point is therefore its corner.
    EXPECT_TRUE(Near(perspective.MultiplyPoint({2, 1, -1}), {1, 1, -1}));

    const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 0, 10);
    EXPECT_TRUE(Near(ortho.MultiplyPoint({4, 2, 0}), {1, 1, -1}));
    EXPECT_TRUE(Near(ortho.MultiplyPoint({-4, -2, -10}), {-1, -1, 1}));
}

TEST(MatrixTest, LookAtPlacesTheObjectAndAimsItsForward) {
    const Vector3 from{1, 2, 3};
    const Vector3 to{4, 2, 7};
    const Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::up());
    EXPECT_TRUE(Near(m.GetPosition(), from));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward()), (to - from).normalized()));
    // The offset (3, 0, 4) has length 5, so five units along local +z reach the target.
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::forward() * 5), to));
}
