/*
 * Makes failed checks on math types readable. The PrintTo overloads tell GoogleTest how to write
 * each type, and the comparison helpers build their failure messages through them with
 * PrintToString. The helpers return an AssertionResult, so they belong inside EXPECT_TRUE or
 * ASSERT_TRUE.
 */
#pragma once
// Printers and tolerance checks for the math types in test failures.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/math/Vector4.hpp"

namespace Platform {

// These overloads must stay in the namespace of the types, where GoogleTest finds them by
// argument-dependent lookup.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Vector4& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
  *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace Platform

namespace MathTest {

// The tolerance holds for each component, not for the distance: errors just under 1e-4 on all
// three axes pass, though the points lie about 1.7e-4 apart. A NaN component fails, since its
// comparison is false.
inline testing::AssertionResult Near(const Platform::Vector3& actual, const Platform::Vector3& expected,
                                     float tolerance = 1e-4f) {
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got " << testing::PrintToString(actual) << ", expected "
                                     << testing::PrintToString(expected) << " within " << tolerance;
}

inline testing::AssertionResult Near(const Platform::Vector2& actual, const Platform::Vector2& expected,
                                     float tolerance = 1e-4f) {
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got " << testing::PrintToString(actual) << ", expected "
                                     << testing::PrintToString(expected) << " within " << tolerance;
}

// Same rotation: q and -q count as one.
inline testing::AssertionResult SameRotation(const Platform::Quaternion& actual,
                                             const Platform::Quaternion& expected, float tolerance = 1e-5f) {
  // For unit quaternions the dot product is the cosine of half the angle between the rotations,
  // and fabs folds q and -q together. The default tolerance asks for more than 0.99999, which lets
  // through about half a degree. Inputs that are not of unit length would distort the result.
  float dot = std::fabs(Platform::Quaternion::Dot(actual, expected));
  if (dot > 1.0f - tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got " << testing::PrintToString(actual) << ", expected "
                                     << testing::PrintToString(expected) << " (|dot| " << dot << ")";
}

}  // namespace MathTest
