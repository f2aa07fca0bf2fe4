/*
 * Checks how a 4x4 matrix is built from a position, a rotation and a scale, how it is inverted,
 * and how its point, vector and projective multiplications differ. Vectors are compared through
 * Near and whole matrices through NearMatrix, so a failed matrix check names the first element out
 * of tolerance. Exact comparison is kept for values that come straight out of storage or out of
 * exact arithmetic.
 */
#include <gtest/gtest.h>

#include "platform/engine/MathTestSupport.hpp"
#include "platform/engine/math/Matrix4x4.hpp"

using MathTest::Near;
using Platform::Matrix4x4;
using Platform::Quaternion;
using Platform::Vector3;
using Platform::Vector4;

namespace {

// A tolerance of 0 asks for equal values, though 0 and -0 still agree because the test looks at
// the size of the difference.
testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-5f) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(a(r, c) - b(r, c)) > tolerance)
        return testing::AssertionFailure() << "element (" << r << ", " << c << "): " << a(r, c) << " vs " << b(r, c);
  return testing::AssertionSuccess();
}

}  // namespace

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
  Vector3 position(10, 0, -5);
  Quaternion rotation = Quaternion::Euler(0, 90, 0);
  Vector3 scale(2, 3, 4);
  Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
  // Local forward (0, 0, 1): scaled to (0, 0, 4), yawed right to (4, 0, 0), then moved.
  EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::forward), Vector3(14, 0, -5)));
  // The last row of a TRS matrix is (0, 0, 0, 1), so w is 1 and the division changes nothing.
  EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::forward), Vector3(14, 0, -5)));
  EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::up), Vector3(10, 3, -5)));
  // A direction is not moved: the x of 14 seen for the same input as a point loses the 10 of the
  // position.
  EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward), Vector3(4, 0, 0)));
  // Translation sits in the last column.
  EXPECT_EQ(m(0, 3), 10.0f);
  EXPECT_EQ(m.GetColumn(3).z, -5.0f);
  // The single index runs down the columns: 12 is 3 * 4 + 0, which is row 0 of column 3.
  EXPECT_EQ(m[12], 10.0f);
  // Same as composing the three.
  EXPECT_TRUE(NearMatrix(m, Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale)));
}

TEST(Matrix4x4, InverseUndoesTheTransform) {
  Matrix4x4 m = Matrix4x4::TRS(Vector3(1, -2, 3), Quaternion::Euler(30, -60, 15), Vector3(2, 0.5f, 1.5f));
  Matrix4x4 inv = m.inverse();
  EXPECT_TRUE(NearMatrix(m * inv, Matrix4x4::identity));
  EXPECT_TRUE(NearMatrix(inv * m, Matrix4x4::identity));
  Vector3 p(4, 5, -6);
  EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p));
  // A rotation has determinant 1 and the translation does not count, which leaves the product of
  // the scales, 1.5.
  EXPECT_NEAR(m.determinant(), 2.0f * 0.5f * 1.5f, 1e-5f);
  // A singular matrix has no inverse: zero comes back.
  Matrix4x4 flat = Matrix4x4::Scale(Vector3(1, 0, 1));
  EXPECT_EQ(flat.determinant(), 0.0f);
  EXPECT_TRUE(NearMatrix(flat.inverse(), Matrix4x4::zero, 0.0f));
}

TEST(Matrix4x4, MultiplyPointDividesByW) {
  Matrix4x4 m = Matrix4x4::identity;
  m.SetRow(3, Vector4(0, 0, 1, 0));  // w = z
  // The changed last row gives w = 2, so (2, 4, 2) becomes (1, 2, 1); the 3x4 form below ignores
  // that row.
  EXPECT_TRUE(Near(m.MultiplyPoint(Vector3(2, 4, 2)), Vector3(1, 2, 1)));
  EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3(2, 4, 2)), Vector3(2, 4, 2)));
  EXPECT_TRUE(NearMatrix(m.transpose().transpose(), m, 0.0f));
  // The 1 written at row 3, column 2 moves to row 2, column 3.
  EXPECT_EQ(m.transpose()(2, 3), 1.0f);
}
