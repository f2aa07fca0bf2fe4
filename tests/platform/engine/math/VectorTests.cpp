/*
 * Checks the arithmetic and the conventions of Vector2, Vector3 and Vector4: approximate equality,
 * normalising, the left-handed axes, angles, limited movement, projections, conversions and
 * smoothing. Most results are compared through Near, with inputs chosen so that the expected value
 * can be worked out by hand. Many tests add an input with no usable direction, such as a zero
 * vector, or a step that goes too far, because those take a rule of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/engine/MathTestSupport.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/math/Vector4.hpp"

using MathTest::Near;
using Platform::Mathf;
using Platform::Vector2;
using Platform::Vector3;
using Platform::Vector4;

TEST(Vector3, EqualityIsApproximateAtTheEnginesThreshold) {
  Vector3 a(1.0f, 2.0f, 3.0f);
  // Equality looks at the distance between the vectors: 9e-6 is inside the limit of 1e-5 and 2e-5
  // is outside.
  EXPECT_TRUE(a == Vector3(1.0f, 2.0f, 3.0f + 9e-6f));
  EXPECT_FALSE(a == Vector3(1.0f, 2.0f, 3.0f + 2e-5f));
  EXPECT_TRUE(a != Vector3(1.0f, 2.0f, 3.1f));
  // The squared-distance limit is 1e-5 squared in float.
  EXPECT_EQ(Vector3::kEpsilon * Vector3::kEpsilon, 9.99999944e-11f);
  EXPECT_TRUE(Vector2(1, 1) == Vector2(1.000005f, 1));
  EXPECT_FALSE(Vector2(1, 1) == Vector2(1.00002f, 1));
  EXPECT_TRUE(Vector4(1, 1, 1, 1) == Vector4(1, 1, 1, 1.000005f));
  EXPECT_FALSE(Vector4(1, 1, 1, 1) == Vector4(1, 1, 1, 1.00002f));
}

TEST(Vector3, NormalizeGivesZeroBelowTheThreshold) {
  EXPECT_TRUE(Near(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f), 1e-6f));
  // A length of 5e-6 is below 1e-5, so the answer is the zero vector, while 2e-5 on the next line
  // is long enough to give a unit vector.
  EXPECT_EQ(Vector3(5e-6f, 0, 0).normalized().sqrMagnitude(), 0.0f);
  EXPECT_TRUE(Near(Vector3(2e-5f, 0, 0).normalized(), Vector3::right, 1e-6f));
  Vector3 v(0, -7, 0);
  v.Normalize();
  EXPECT_EQ(v.y, -1.0f);
  // The length is what counts, not the components: 4e-6 * sqrt(2) is about 5.7e-6, still below the
  // limit.
  EXPECT_EQ(Vector2(4e-6f, 4e-6f).normalized().sqrMagnitude(), 0.0f);
  EXPECT_TRUE(Near(Vector2(0, 3).normalized(), Vector2::up));
  EXPECT_EQ(Vector4(0, 0, 0, 2).normalized().w, 1.0f);
}

TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
  // Each product takes two axes in the cyclic order y, z, x and gives the third. Swapping the
  // operands would flip the sign.
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right));
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up));
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward));
  // 1 * 4 - 2 * 5 + 3 * 6 = 12.
  EXPECT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, -5, 6)), 12.0f);
}

TEST(Vector3, AnglesInDegrees) {
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::right), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::back), 180.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3(1, 1, 0), Vector3::right), 45.0f);
  // Parallel vectors whose normalised dot rounds past 1 give (nearly) 0, not NaN.
  for (float k : {3.0f, 7.0f, 11.0f, 0.3f}) {
    float angle = Vector3::Angle(Vector3(0.1f, 0.2f, 0.3f), Vector3(0.1f, 0.2f, 0.3f) * k);
    EXPECT_FALSE(std::isnan(angle));
    // The tolerance is wide because the arc cosine is steep near 1: a dot product low by a single
    // rounding step of 6e-8 already gives about 0.02 degrees.
    EXPECT_NEAR(angle, 0.0f, 0.03f);
  }
  // Zero and very short vectors have no direction to measure, so the angle is defined as 0 and not
  // NaN.
  EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::right), 0.0f);
  EXPECT_EQ(Vector3::Angle(Vector3(1e-9f, 0, 0), Vector3::right), 0.0f);
  // Seen from the tip of the axis, clockwise is positive in 3D. The 2D version below counts from
  // right to up, which is counterclockwise.
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f);
  EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::right, Vector2::up), 90.0f);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f);
}

TEST(Vector3, LerpMoveTowardsAndClampMagnitude) {
  Vector3 a(0, 0, 0), b(10, 0, -10);
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.5f), Vector3(5, 0, -5)));
  // Lerp holds t at 1, whereas LerpUnclamped goes on to 1.5 times the way.
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, 1.5f), b));
  EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(15, 0, -15)));
  EXPECT_TRUE(Near(Vector3::MoveTowards(a, Vector3(10, 0, 0), 4.0f), Vector3(4, 0, 0)));
  // The target is nearer than the step, so the result is the target itself and not a point 1
  // beyond it.
  EXPECT_TRUE(Near(Vector3::MoveTowards(a, Vector3(3, 0, 0), 4.0f), Vector3(3, 0, 0)));
  // A negative step moves away from the target along the same line.
  EXPECT_TRUE(Near(Vector3::MoveTowards(a, Vector3(10, 0, 0), -4.0f), Vector3(-4, 0, 0)));
  // The length is 50, so the vector is scaled by 5 / 50; shorter vectors, as in the next line,
  // stay as they are.
  EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 30, 40), 5.0f), Vector3(0, 3, 4)));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 3, 0), 5.0f), Vector3(0, 3, 0)));
  // The difference is (3, 4, 0), whose length is 5.
  EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 2, 3), Vector3(4, 6, 3)), 5.0f);
  EXPECT_TRUE(Near(Vector2::MoveTowards(Vector2::zero, Vector2(0, 10), 2.5f), Vector2(0, 2.5f)));
  EXPECT_TRUE(Near(Vector2::ClampMagnitude(Vector2(6, 8), 5.0f), Vector2(3, 4)));
}

TEST(Vector3, ProjectionsAndReflection) {
  Vector3 v(3, 4, 5);
  // The normal is not of unit length: the dot product 8 divided by its squared length 4 gives 2,
  // and 2 * (0, 2, 0) = (0, 4, 0).
  EXPECT_TRUE(Near(Vector3::Project(v, Vector3(0, 2, 0)), Vector3(0, 4, 0)));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3(0, 2, 0)), Vector3(3, 0, 5)));
  // A zero normal would mean dividing by zero. The projection is then zero and the plane version
  // returns v unchanged, so the two parts still add up to v.
  EXPECT_TRUE(Near(Vector3::Project(v, Vector3::zero), Vector3::zero));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::zero), v));
  EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0)));
  EXPECT_TRUE(Near(Vector2::Reflect(Vector2(1, -1), Vector2::up), Vector2(1, 1)));
  // The components become (-y, x), a quarter turn counterclockwise.
  EXPECT_TRUE(Near(Vector2::Perpendicular(Vector2(2, 1)), Vector2(-1, 2)));
}

TEST(Vector3, ComponentwiseScaleMinMaxAndIndexer) {
  EXPECT_TRUE(Near(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 0.5f, -1)), Vector3(2, 1, -3)));
  // The result is neither of the two inputs, which shows that each component is chosen by itself.
  EXPECT_TRUE(Near(Vector3::Min(Vector3(1, 5, -2), Vector3(3, 0, -1)), Vector3(1, 0, -2)));
  EXPECT_TRUE(Near(Vector3::Max(Vector3(1, 5, -2), Vector3(3, 0, -1)), Vector3(3, 5, -1)));
  Vector3 v(7, 8, 9);
  // The assignment goes through the index operator, so it has to return a reference to the
  // component and not a copy.
  v[1] = 4;
  EXPECT_EQ(v[0], 7.0f);
  EXPECT_EQ(v[1], 4.0f);
  EXPECT_EQ(v[2], 9.0f);
  EXPECT_THROW(v[3], std::out_of_range);
  EXPECT_THROW(Vector2()[-1], std::out_of_range);
  EXPECT_TRUE(std::isinf(Vector3::positiveInfinity.x));
}

TEST(Vector3, ConvertsToAndFromVector2) {
  // The conversions in this test are written as plain initialisations, so they would stop
  // compiling if a constructor or operator became explicit.
  Vector3 v = Vector2(1, 2);
  EXPECT_EQ(v.z, 0.0f);
  // Going to fewer components drops the last ones; going to more fills them with 0.
  Vector2 w = Vector3(4, 5, 6);
  EXPECT_EQ(w.x, 4.0f);
  EXPECT_EQ(w.y, 5.0f);
  Vector4 q = Vector3(1, 2, 3);
  EXPECT_EQ(q.w, 0.0f);
  Vector3 back = Vector4(1, 2, 3, 4);
  EXPECT_EQ(back.z, 3.0f);
}

TEST(Vector3, SmoothDampReachesTargetWithoutOvershoot) {
  Vector3 velocity;
  Vector3 value;
  Vector3 target(10, -4, 2);
  for (int frame = 0; frame < 600; ++frame) {
    // The velocity is passed by reference and carried from frame to frame; the same variable has
    // to be used for the whole approach.
    value = Vector3::SmoothDamp(value, target, velocity, 0.25f, 1.0f / 60.0f);
    // The way from the origin to the target runs along target itself, so a positive dot product
    // means that value lies beyond it. The small allowance is for rounding.
    ASSERT_LE(Vector3::Dot(value - target, target), 1e-4f) << "passed the target on frame " << frame;
  }
  EXPECT_TRUE(Near(value, target, 1e-3f));
  // Paused frames leave value and velocity alone.
  Vector3 v2(1, 0, 0);
  // With a time step of 0, working out a velocity as distance over time would divide by zero and
  // spoil v2 for later frames.
  Vector3 out = Vector3::SmoothDamp(Vector3::zero, target, v2, 0.25f, 0.0f);
  EXPECT_TRUE(Near(out, Vector3::zero));
  EXPECT_TRUE(Near(v2, Vector3(1, 0, 0)));

  Vector2 velocity2;
  Vector2 value2;
  for (int frame = 0; frame < 600; ++frame)
    value2 = Vector2::SmoothDamp(value2, Vector2(3, 3), velocity2, 0.1f, 1.0f / 60.0f);
  EXPECT_TRUE(Near(value2, Vector2(3, 3), 1e-3f));
}

TEST(Vector3, RotateTowardsTurnsByTheStepAndMovesTheLength) {
  // 30 degrees of a 90 degree turn, with the length going 1 -> 3 by at most 0.5.
  Vector3 r = Vector3::RotateTowards(Vector3::forward, Vector3::right * 3.0f, 30.0f * Mathf::Deg2Rad, 0.5f);
  EXPECT_NEAR(Vector3::Angle(Vector3::forward, r), 30.0f, 1e-3f);
  // 30 and 60 add up to the full 90 degrees, so the turn stays in the plane of the two vectors.
  EXPECT_NEAR(Vector3::Angle(r, Vector3::right), 60.0f, 1e-3f);
  // The length moves on its own limit, from 1 towards 3 by 0.5, independent of the angle.
  EXPECT_NEAR(r.magnitude(), 1.5f, 1e-5f);
  EXPECT_NEAR(r.y, 0.0f, 1e-6f);
  // A big enough step lands on the target.
  EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward, Vector3::right * 3.0f, 10.0f, 10.0f), Vector3::right * 3.0f));
  // A negative step turns away, but not past the opposite direction.
  Vector3 away = Vector3::RotateTowards(Vector3::forward, Vector3::right, -10.0f, 0.0f);
  // The step of -10 radians is more than a full turn, yet it stops at the exact opposite of the
  // target: left, for a target of right.
  EXPECT_TRUE(Near(away, Vector3::left));
  // Opposite vectors still turn (about some perpendicular axis).
  Vector3 fromBack = Vector3::RotateTowards(Vector3::forward, Vector3::back, 90.0f * Mathf::Deg2Rad, 0.0f);
  // Opposite vectors do not determine a plane of rotation, so the angle is checked here and the
  // direction of the result is left open.
  EXPECT_NEAR(Vector3::Angle(fromBack, Vector3::forward), 90.0f, 1e-3f);
  // Zero vectors fall back to moving the point.
  EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::zero, Vector3(0, 0, 2), 1.0f, 0.5f), Vector3(0, 0, 0.5f)));
}
