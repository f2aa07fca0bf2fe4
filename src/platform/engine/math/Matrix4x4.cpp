/*
 * Builds transform matrices, multiplies them with each other and with points or directions, and
 * inverts them. TRS produces affine matrices, for which MultiplyPoint and the cheaper
 * MultiplyPoint3x4 agree. The inverse and the determinant share one elimination routine that works
 * in double on a row-major copy and narrows to float at the end.
 */
#include "platform/engine/math/Matrix4x4.hpp"

#include <cmath>
#include <cstddef>
#include <utility>

namespace Platform {

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale) {
  // The formula expects a unit quaternion, as nothing here normalises it. A quarter turn about z
  // has z = w = 0.7071, so zz and wz are 1 and the first column becomes (0, 1, 0): x turns into y.
  float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  Matrix4x4 r;
  r(0, 0) = (1.0f - (yy + zz)) * scale.x;
  r(1, 0) = (xy + wz) * scale.x;
  r(2, 0) = (xz - wy) * scale.x;
  r(0, 1) = (xy - wz) * scale.y;
  r(1, 1) = (1.0f - (xx + zz)) * scale.y;
  r(2, 1) = (yz + wx) * scale.y;
  r(0, 2) = (xz + wy) * scale.z;
  r(1, 2) = (yz - wx) * scale.z;
  r(2, 2) = (1.0f - (xx + yy)) * scale.z;
  r(0, 3) = position.x;
  r(1, 3) = position.y;
  r(2, 3) = position.z;
  // The rest of the bottom row stays 0 from the default constructor.
  r(3, 3) = 1.0f;
  return r;
}

// Every transform read after a move multiplies a matrix. Column by column, the four rows of
// a column add up side by side (a's columns scaled by b's entries), which the compiler does
// four at a time; each element still sums its products in the same order from zero.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (std::size_t column = 0; column < 4; ++column) {
    float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (std::size_t k = 0; k < 4; ++k) {
      // This is b's element (k, column), the weight of a's column k in the result column.
      const float scale = b.m[k + column * 4];
      for (std::size_t row = 0; row < 4; ++row) sum[row] += a.m[row + k * 4] * scale;
    }
    for (std::size_t row = 0; row < 4; ++row) r.m[row + column * 4] = sum[row];
  }
  return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
          a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
          a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
  // Needs a non-zero r.w; for an affine matrix it is 1 and the divide changes nothing.
  float w = 1.0f / r.w;
  return {r.x * w, r.y * w, r.z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
          a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
          a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) r(column, row) = (*this)(row, column);
  return r;
}

namespace {

// Gauss-Jordan elimination with partial pivoting, in double. Returns the determinant; when
// it is non-zero, inverse holds the inverse (row-major).
double Eliminate(const Matrix4x4& matrix, double inverse[4][4]) {
  double a[4][4];
  for (std::size_t r = 0; r < 4; ++r)
    for (std::size_t c = 0; c < 4; ++c) {
      // Turning the column-major storage into a[row][column] lets a row swap exchange whole
      // arrays.
      a[r][c] = matrix.m[r + c * 4];
      inverse[r][c] = r == c ? 1.0 : 0.0;
    }
  double det = 1.0;
  for (int col = 0; col < 4; ++col) {
    // Taking the largest entry at or below the diagonal avoids dividing by a zero diagonal and
    // limits rounding error.
    int pivot = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    // No pivot left means the matrix is singular. The inverse array is then only partly worked and
    // must not be used.
    if (a[pivot][col] == 0.0) return 0.0;
    if (pivot != col) {
      std::swap(a[pivot], a[col]);
      std::swap(inverse[pivot], inverse[col]);
      // Each row swap flips the determinant's sign.
      det = -det;
    }
    // Copied first, because the loop below overwrites a[col][col] with 1 while still dividing by
    // it. The determinant is the product of these pivots: a diagonal of 2, 4, 1, 1 gives 8.
    double p = a[col][col];
    det *= p;
    for (int c = 0; c < 4; ++c) {
      a[col][c] /= p;
      inverse[col][c] /= p;
    }
    for (int r = 0; r < 4; ++r) {
      // Rows above the pivot are cleared as well as those below, so a ends as the identity and no
      // back substitution is needed.
      if (r == col || a[r][col] == 0.0) continue;
      double f = a[r][col];
      for (int c = 0; c < 4; ++c) {
        a[r][c] -= f * a[col][c];
        inverse[r][c] -= f * inverse[col][c];
      }
    }
  }
  return det;
}

}  // namespace

float Matrix4x4::determinant() const {
  double inverse[4][4];
  return static_cast<float>(Eliminate(*this, inverse));
}

Matrix4x4 Matrix4x4::inverse() const {
  double inverse[4][4];
  double det = Eliminate(*this, inverse);
  // Only an exact zero counts as singular, so a nearly singular matrix still gets an inverse,
  // possibly with very large entries.
  if (det == 0.0 || !std::isfinite(det)) return zero;
  Matrix4x4 r;
  for (std::size_t row = 0; row < 4; ++row)
    for (std::size_t c = 0; c < 4; ++c) r.m[row + c * 4] = static_cast<float>(inverse[row][c]);
  return r;
}

}  // namespace Platform
