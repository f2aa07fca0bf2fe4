/*
 * Checks the Mathf number helpers against worked values, with weight on ties, clamping, angle
 * wrap-around and overflow. The smoothing functions keep their speed in a velocity variable owned
 * by the caller, which has to be passed back on each frame and reset before a new movement. Those
 * tests simulate frames of 1/60 second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "platform/engine/math/Mathf.hpp"

using Platform::Mathf;

TEST(Mathf, RoundsHalfToEven) {
  struct Case {
    float in;
    float out;
  };
  // The value 0.49999997 catches rounding done by adding 0.5 and flooring, because that sum
  // becomes 1 in float. The large values cover the range where floats run out of fractions:
  // 8388607.5 is a tie that goes to the even 8388608.
  const Case cases[] = {{0.5f, 0.0f},  {1.5f, 2.0f},   {2.5f, 2.0f},   {3.5f, 4.0f},  {-0.5f, 0.0f},
                        {-1.5f, -2.0f}, {-2.5f, -2.0f}, {0.49999997f, 0.0f}, {0.5000001f, 1.0f}, {-0.6f, -1.0f},
                        {1.4f, 1.0f},  {8388607.5f, 8388608.0f}, {16777216.0f, 16777216.0f}};
  for (const auto& c : cases) {
    // EXPECT_EQ treats -0 and 0 as equal, so the case -0.5 accepts either zero.
    EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
  }
}

TEST(Mathf, IntConversionsSaturateInsteadOfOverflowing) {
  // 3e9 is above the int maximum of about 2.147e9, and a plain cast of it would be undefined, so
  // the result stops at the limit. NaN has no nearest int and gives 0.
  EXPECT_EQ(Mathf::RoundToInt(3e9f), std::numeric_limits<int>::max());
  EXPECT_EQ(Mathf::FloorToInt(-3e9f), std::numeric_limits<int>::min());
  EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), std::numeric_limits<int>::max());
  EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(Mathf::CeilToInt(1.2f), 2);
  EXPECT_EQ(Mathf::CeilToInt(-1.2f), -1);
  EXPECT_EQ(Mathf::FloorToInt(-1.2f), -2);
}

TEST(Mathf, SignOfZeroIsOne) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  // Minus zero compares equal to zero, so it gets 1 as well; Sign cannot be used to detect zero.
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
  EXPECT_EQ(Mathf::Sign(2.0f), 1.0f);
}

TEST(Mathf, MixedArgumentsPickTheFloatOverloadAsInCSharp) {
  // Checked at compile time: were the int overload chosen, 0.5 would be cut to 0.
  static_assert(std::is_same_v<decltype(Mathf::Clamp(0.5f, 0, 1)), float>);
  static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 3)), int>);
  static_assert(std::is_same_v<decltype(Mathf::Max(0, 2.5f)), float>);
  EXPECT_EQ(Mathf::Clamp(1.7f, 0, 1), 1.0f);
  EXPECT_EQ(Mathf::Clamp(-4, 0, 3), 0);
  EXPECT_EQ(Mathf::Max(0, 2.5f), 2.5f);
  EXPECT_EQ(Mathf::Min(3, -2), -2);
  EXPECT_EQ(Mathf::Max(1.0f, 7.0f, 3.0f, -1.0f), 7.0f);
  EXPECT_EQ(Mathf::Min({4.0f, 2.0f, 9.0f}), 2.0f);
  EXPECT_EQ(Mathf::Max(std::span<const float>()), 0.0f);  // an empty list gives 0
  std::vector<int> ints{3, 8, -1};
  // A span only points at the elements, so the vector has to stay alive while it is used.
  EXPECT_EQ(Mathf::Max(std::span<const int>(ints)), 8);
}

TEST(Mathf, LerpClampsAndInverseLerpHandlesEqualEnds) {
  EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
  EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
  EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
  EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 25.0f), 1.0f);
  // Equal ends would mean dividing 0 by 0, so the answer is fixed at 0.
  EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
  // The curve is 3t^2 - 2t^3. For t = 0.25 it gives 0.1875 - 0.03125 = 0.15625, so the result is
  // 1.5625.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 10.0f * (3 * 0.0625f - 2 * 0.015625f));
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 3.0f), 10.0f);
}

TEST(Mathf, RepeatPingPongAndDeltaAngle) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
  // Negative input wraps up into the range: -10 + 360 = 350, where std::fmod would return -10.
  EXPECT_FLOAT_EQ(Mathf::Repeat(-10.0f, 360.0f), 350.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(720.0f, 360.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-0.25f, 1.0f), 0.75f);
  // The value runs up to the length and back down, so 1.5 gives 2 - 1.5 = 0.5. After 2 the pattern
  // starts again, so 2.25 gives 0.25.
  EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(2.25f, 1.0f), 0.25f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(-0.25f, 1.0f), 0.25f);

  struct Case {
    float current, target, delta;
  };
  // Results lie above -180 and up to 180 inclusive. From 10 to 350 the plain difference is 340,
  // which becomes 340 - 360 = -20, and exactly half a turn is always reported as +180.
  const Case cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 181, -179},
                        {0, -180, 180}, {720, 45, 45}, {90, 90, 0}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta) << c.current << " " << c.target;

  // The result is not wrapped: 350 + 20 * 0.5 = 360. The opposite direction gives 10 - 20 * 0.5 =
  // 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
}

TEST(Mathf, MoveTowardsStepsAndStopsAtTarget) {
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  // Only 1 is left and the step is 3, so the target itself is returned, not 12.
  EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  // A negative step moves away.
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, -3.0f), -3.0f);
  // Angles go the short way round and land exactly on the target.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  // The short way is 20 degrees, less than the step, and the result is the target as given, 10 and
  // not 370.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
  float velocity = 0.0f;
  float value = 0.0f;
  float previous = value;
  for (int frame = 0; frame < 600; ++frame) {
    // SmoothDamp both reads and updates velocity, so the same variable must go into every frame.
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    ASSERT_LE(value, 10.0f) << "overshot on frame " << frame;
    ASSERT_GE(value, previous) << "went backwards on frame " << frame;
    previous = value;
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);
  // After about one smooth time it has covered most of the way.
  velocity = 0.0f;
  // Value and velocity both start again from 0, or the first run would influence this one. 18
  // frames of 1/60 second make 0.3 seconds, one smooth time.
  value = 0.0f;
  for (int frame = 0; frame < 18; ++frame) value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
  EXPECT_GT(value, 5.0f);
  EXPECT_LT(value, 9.5f);
}

TEST(Mathf, SmoothDampRespectsMaxSpeed) {
  float velocity = 0.0f;
  float value = 0.0f;
  // In this overload the maximum speed comes before the frame time.
  for (int frame = 0; frame < 60; ++frame) value = Mathf::SmoothDamp(value, 1000.0f, velocity, 0.1f, 2.0f, 1.0f / 60.0f);
  // At most 2 units per second for one second (the spring lags a little behind that).
  EXPECT_LE(value, 2.0f + 1e-3f);
  EXPECT_GT(value, 1.5f);
}

TEST(Mathf, SmoothDampOnAPausedFrameChangesNothing) {
  float velocity = 0.0f;
  float value = Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, 0.0f);
  EXPECT_EQ(value, 5.0f);
  EXPECT_EQ(velocity, 0.0f);  // 0/0 would have made this NaN
  velocity = 3.0f;
  // The target is still 4 away and the velocity is not 0, yet with no time passed both must stay
  // as they are.
  EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, 0.0f), 1.0f);
  EXPECT_EQ(velocity, 3.0f);
}

TEST(Mathf, SmoothDampAngleTakesTheShortWay) {
  float velocity = 0.0f;
  float value = 350.0f;
  for (int frame = 0; frame < 600; ++frame) value = Mathf::SmoothDampAngle(value, 10.0f, velocity, 0.2f, 1.0f / 60.0f);
  // The angle is not wrapped and settles near 370, so it is compared with 10 through DeltaAngle.
  EXPECT_NEAR(Mathf::DeltaAngle(value, 10.0f), 0.0f, 1e-3f);
  EXPECT_GT(value, 350.0f);  // went up through 360, not down through 180
}

TEST(Mathf, ApproximatelyIsRelativeWithATinyFloor) {
  // The tolerance is about a millionth of the larger value. Near 1 a gap of 5e-7 passes and 2e-6
  // fails; near 1e6 it is about 1, so 0.5 passes and 2 fails.
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0f + 2e-6f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));  // the floor is 8 x 1.17549435e-38
  // The floor works out at about 9.4e-38, so 8e-38 still counts as zero.
  EXPECT_TRUE(Mathf::Approximately(0.0f, 8e-38f));
  EXPECT_EQ(Mathf::Epsilon, 1.17549435e-38f);
}

TEST(Mathf, PowersOfTwo) {
  struct Case {
    int value, next, closest;
    bool isPower;
  };
  // 5 is nearer to 4 than to 8, while 6 is equally far from both and goes up. Zero and negative
  // values give 0, and 1 << 30 is the largest power of two an int can hold.
  const Case cases[] = {{0, 0, 0, false},    {1, 1, 1, true},     {2, 2, 2, true},   {3, 4, 4, false},
                        {5, 8, 4, false},    {6, 8, 8, false},    {7, 8, 8, false},  {1000, 1024, 1024, false},
                        {1024, 1024, 1024, true}, {-4, 0, 0, false}, {1 << 30, 1 << 30, 1 << 30, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
    EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
  }
  // The minimum int has a single bit set, so a test of the bits alone would accept it; the sign
  // has to count too.
  EXPECT_FALSE(Mathf::IsPowerOfTwo(std::numeric_limits<int>::min()));
}

TEST(Mathf, ConstantsAndGamma) {
  EXPECT_EQ(Mathf::PI, 3.14159274f);
  EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
  EXPECT_FLOAT_EQ(Mathf::Rad2Deg * Mathf::PI, 180.0f);
  EXPECT_EQ(Mathf::Abs(-3), 3);
  EXPECT_EQ(Mathf::Abs(-2.5f), 2.5f);
  // The second argument is the base: 2 to the power 3 is 8.
  EXPECT_FLOAT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
  // Follows the sRGB curve: ((0.5 + 0.055) / 1.055) to the power 2.4 is about 0.21404.
  EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.214041f, 1e-5f);
  EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(0.7f)), 0.7f, 1e-5f);
}
