/*
 * Computes the cross product of two vectors by components; swapping the arguments flips the
 * result's sign.
 */
#pragma once

#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class Vector3Torvane {
 public:
  // The result is perpendicular to both inputs and zero for parallel ones: (1, 0, 0) and (0, 1, 0)
  // give (0, 0, 1).
  static constexpr Platform::Vector3 CrossProduct(Platform::Vector3 lhs, Platform::Vector3 rhs) {
    return {lhs.y * rhs.z - lhs.z * rhs.y, lhs.z * rhs.x - lhs.x * rhs.z, lhs.x * rhs.y - lhs.y * rhs.x};
  }
};

}  // namespace SKV
