#pragma once
// 4x4 matrix for transforms, column vectors (p' = M * p), stored column by column as the
// engine does: element (row, column) is at index row + column * 4.

#include <array>
#include <stdexcept>

#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/math/Vector4.hpp"

namespace Platform {

struct Matrix4x4 {
  std::array<float, 16> m{};  // column-major

  static const Matrix4x4 zero, identity;

  constexpr Matrix4x4() = default;
  constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
      : m{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y, column1.z, column1.w,
          column2.x, column2.y, column2.z, column2.w, column3.x, column3.y, column3.z, column3.w} {}

  constexpr float& operator()(int row, int column) { return m.at(static_cast<std::size_t>(row + column * 4)); }
  constexpr float operator()(int row, int column) const {
    return m.at(static_cast<std::size_t>(row + column * 4));
  }
  constexpr float& operator[](int index) { return m.at(static_cast<std::size_t>(index)); }
  constexpr float operator[](int index) const { return m.at(static_cast<std::size_t>(index)); }

  constexpr Vector4 GetColumn(int i) const { return {(*this)(0, i), (*this)(1, i), (*this)(2, i), (*this)(3, i)}; }
  constexpr Vector4 GetRow(int i) const { return {(*this)(i, 0), (*this)(i, 1), (*this)(i, 2), (*this)(i, 3)}; }
  constexpr void SetColumn(int i, Vector4 c) {
    (*this)(0, i) = c.x, (*this)(1, i) = c.y, (*this)(2, i) = c.z, (*this)(3, i) = c.w;
  }
  constexpr void SetRow(int i, Vector4 r) {
    (*this)(i, 0) = r.x, (*this)(i, 1) = r.y, (*this)(i, 2) = r.z, (*this)(i, 3) = r.w;
  }

  // The zero matrix when this one cannot be inverted.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;

  // Translation, then rotation, then scale applied to a point: M = T * R * S.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translate(Vector3 v) { return TRS(v, Quaternion::identity, Vector3::one); }
  static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::zero, q, Vector3::one); }
  static Matrix4x4 Scale(Vector3 v) { return TRS(Vector3::zero, Quaternion::identity, v); }

  // With the projective divide by w.
  Vector3 MultiplyPoint(Vector3 point) const;
  // Affine only: the bottom row is taken to be (0, 0, 0, 1).
  Vector3 MultiplyPoint3x4(Vector3 point) const;
  // Direction: rotation and scale, no translation.
  Vector3 MultiplyVector(Vector3 vector) const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 4; ++i)
      if (!(a.GetColumn(i) == b.GetColumn(i))) return false;
    return true;
  }
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{
    Vector4(1.0f, 0.0f, 0.0f, 0.0f), Vector4(0.0f, 1.0f, 0.0f, 0.0f), Vector4(0.0f, 0.0f, 1.0f, 0.0f),
    Vector4(0.0f, 0.0f, 0.0f, 1.0f)};

}  // namespace Platform
