/*
 * Pins down the conventions and the rounding of Quaternion: Euler angles in degrees, applied bank
 * first, then pitch, then yaw, the way back to angles, look and from-to rotations, and the blends
 * between rotations. The geometric tests allow a tolerance, through Near for vectors and
 * SameRotation for quaternions. The tests of zero angles, half angles and the memo compare bit
 * patterns instead, so a rewrite that rounds differently fails there even if the rotation is just
 * as good. Random inputs come from generators with fixed seeds.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>

#include "platform/engine/MathTestSupport.hpp"
#include "platform/engine/math/Quaternion.hpp"

using MathTest::Near;
using MathTest::SameRotation;
using Platform::Quaternion;
using Platform::Vector3;

TEST(Quaternion, EulerRotatesInTheLeftHandedFrame) {
  struct Case {
    Vector3 euler, input, expected;
  };
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward, Vector3::right},   // yaw right
      {{0, -90, 0}, Vector3::forward, Vector3::left},
      {{90, 0, 0}, Vector3::forward, Vector3::down},    // pitch nose down
      {{-90, 0, 0}, Vector3::forward, Vector3::up},
      {{0, 0, 90}, Vector3::right, Vector3::up},        // bank
      {{0, 0, 90}, Vector3::up, Vector3::left},
      {{0, 180, 0}, Vector3::forward, Vector3::back},
      // Z first, then X, then Y: these come out differently in any other order.
      {{0, 90, 90}, Vector3::up, Vector3::forward},
      {{90, 0, 90}, Vector3::right, Vector3::forward},
      {{90, 90, 0}, Vector3::forward, Vector3::down},
      {{90, 90, 0}, Vector3::up, Vector3::right},
  };
  for (const auto& c : cases) {
    // The axes and quarter turns give exact expected vectors, so the message needs just the angles
    // and the input to identify the failing row.
    testing::Message where;
    where << "Euler" << testing::PrintToString(c.euler) << " * " << testing::PrintToString(c.input);
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected, 1e-6f)) << where;
  }
}

TEST(Quaternion, EulerIsYawTimesPitchTimesBank) {
  const Vector3 angles[] = {{10, 20, 30}, {-45, 135, 60}, {80, 200, -170}, {33, -75, 12}};
  for (Vector3 e : angles) {
    // A product applies its right-hand factor first, so bank stands last here although it is the
    // first turn made.
    Quaternion expected = Quaternion::AngleAxis(e.y, Vector3::up) * Quaternion::AngleAxis(e.x, Vector3::right) *
                          Quaternion::AngleAxis(e.z, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), expected, 1e-6f)) << testing::PrintToString(e);
  }
}

TEST(Quaternion, EulerWithZeroAnglesIsTheFullFormulaToTheBit) {
  // Zero angles skip the sine and cosine: the result must be what the formula gives with them.
  auto full = [](float x, float y, float z) {
    // Everything stays in double until the final casts to float. Working in float, or grouping the
    // factors in another way, could change the last bit and fail the comparison.
    const double k = 3.14159265358979323846 / 180.0;
    const double hx = x * k * 0.5, hy = y * k * 0.5, hz = z * k * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx), sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // This is the product yaw * pitch * bank multiplied out, with the terms that are zero for
    // single-axis quaternions dropped.
    return Quaternion(static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
                      static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz));
  };
  // Comparing integers tells 0 from -0, which float equality would not. Each component is copied
  // by itself, so nothing here depends on how the members lie in memory.
  auto bits = [](Quaternion q) {
    std::array<std::uint32_t, 4> b;
    std::memcpy(b.data(), &q.x, sizeof(float));
    std::memcpy(b.data() + 1, &q.y, sizeof(float));
    std::memcpy(b.data() + 2, &q.z, sizeof(float));
    std::memcpy(b.data() + 3, &q.w, sizeof(float));
    return b;
  };
  std::mt19937 random(11);
  std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
  const float specials[] = {0.0f, -0.0f, 1e-30f, -1e-30f, 90.0f, 180.0f, -180.0f, 359.99f};
  for (int i = 0; i < 3000; ++i) {
    // Each angle is zero, signed zero, a special value or a random one.
    auto pick = [&](int slot) {
      // Two bits of i choose the kind of angle for each slot, so 64 steps go through all
      // combinations. For i = 27 (binary 01 10 11) slot 0 is random, slot 1 takes specials[27 %
      // 8], which is -1e-30, and slot 2 is -0.
      const int what = (i >> (2 * slot)) & 3;
      if (what == 0) return 0.0f;
      if (what == 1) return -0.0f;
      if (what == 2) return specials[static_cast<std::size_t>(i % 8)];
      return angle(random);
    };
    // The initialisers run from left to right, which keeps the order of the random draws fixed; as
    // arguments of one call they could be evaluated in any order.
    const float x = pick(0), y = pick(1), z = pick(2);
    EXPECT_EQ(bits(Quaternion::Euler(x, y, z)), bits(full(x, y, z))) << x << ", " << y << ", " << z;
  }
}

namespace {

// Bit for bit, except that any NaN matches any NaN.
bool SameBits(double a, double b) {
  // The NaN test comes first because NaNs can differ in their bits. For other values the bit
  // patterns decide, so 0 and -0 do not match.
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
// The float components widen to double exactly, keeping the sign of zero, so the comparison above
// serves them as well.
bool SameBits(Quaternion a, Quaternion b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}

}  // namespace

TEST(Quaternion, HalfAnglesBuildTheSameRotationsToTheBit) {
  using Half = Quaternion::HalfAngle;
  // The sine of an infinite angle is NaN, which is why the comparison in this test has to let NaN
  // match NaN.
  const float inf = std::numeric_limits<float>::infinity();
  const float specials[] = {0.0f,   -0.0f, 1e-45f, -1e-30f, 90.0f, 180.0f, -180.0f, 359.99f,
                            1e30f, -1e30f, inf,    -inf,    std::numeric_limits<float>::quiet_NaN()};
  // Besides unit and longer axes there are a zero axis and one of length 1e-7, where normalising
  // cannot simply divide by the length. Both overloads must treat these in the same way.
  const Vector3 axes[] = {Vector3::up, Vector3(0, 2, 0), Vector3(1, 1, 0), Vector3(-0.3f, 0.2f, 0.9f),
                          Vector3::zero, Vector3(1e-7f, 0, 0)};
  std::mt19937 random(5);
  std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
  auto pick = [&](int i) {
    // Every third index gives a special value: 0 gives specials[0], 3 gives specials[1], and so
    // on, starting over after the last.
    return i % 3 == 0 ? specials[static_cast<std::size_t>(i / 3) % std::size(specials)] : angle(random);
  };
  for (int i = 0; i < 3000; ++i) {
    // Of three neighbouring indices exactly one is a multiple of 3, so each Euler call mixes one
    // special angle with two random ones. As i grows, the same special value passes from c to b to
    // a.
    const float a = pick(i), b = pick(i + 1), c = pick(i + 2);
    for (Vector3 axis : axes)
      EXPECT_TRUE(SameBits(Quaternion::AngleAxis(Half::Of(a), axis), Quaternion::AngleAxis(a, axis)))
          << a << " about " << testing::PrintToString(axis);
    EXPECT_TRUE(SameBits(Quaternion::Euler(Half::Of(a), Half::Of(b), Half::Of(c)), Quaternion::Euler(a, b, c)))
        << a << ", " << b << ", " << c;
  }
}

TEST(Quaternion, HalfAngleMemoAnswersForTheAngleAskedNow) {
  // Repeats, signed zeros (equal, but with sines of opposite sign), NaN and a denormal.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The order matters. -0 followed by 0 catches a memo that looks its angle up with ==, as it
  // would hand back the sine of the wrong sign. The repeated NaN, which is not equal to itself,
  // must still give the result for NaN, and the return to 30 after -30 catches an entry that was
  // not replaced.
  const float asked[] = {30.0f, 30.0f, -0.0f, 0.0f, 0.0f, -0.0f, 30.0f, nan, nan, 1e-45f, -30.0f, 30.0f};
  Quaternion::HalfAngleMemo memo;
  for (float degrees : asked) {
    // One memo object serves the whole loop, so each answer is given with the previous angle still
    // remembered, while fresh is computed without any memory.
    const Quaternion::HalfAngle got = memo.Of(degrees), fresh = Quaternion::HalfAngle::Of(degrees);
    EXPECT_TRUE(SameBits(got.s, fresh.s) && SameBits(got.c, fresh.c)) << degrees;
    // This is also true for -0. The check compares with the input itself, so it would notice if
    // the memo and the fresh computation lost the sign together.
    if (degrees == 0.0f) {
      EXPECT_EQ(std::signbit(got.s), std::signbit(degrees));
    }
  }
  // The factor from degrees to radians is formed first, as in the bracket; 30 * pi / 180 * 0.5
  // could round to another double and fail the exact comparisons.
  const double half = 30.0 * (3.14159265358979323846 / 180.0) * 0.5;
  // The last angle asked in the loop was 30 too, so these calls repeat the angle just asked.
  EXPECT_EQ(memo.Of(30.0f).s, std::sin(half));
  EXPECT_EQ(memo.Of(30.0f).c, std::cos(half));
}

TEST(Quaternion, EulerAnglesComeBackPositiveAndInRange) {
  struct Case {
    Vector3 in, out;
  };
  // A pitch past 90 is folded back: 100 becomes 180 - 100 = 80, with yaw and bank turned by 180
  // each. At +90 pitch, yaw and bank turn about the same line in opposite senses, so a bank of 30
  // counts as a yaw of -30, which is 330. At -90 they add up, so it counts as a yaw of 30.
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}},   {{-10, 0, 0}, {350, 0, 0}},   {{0, -90, 0}, {0, 270, 0}},
      {{0, 370, 0}, {0, 10, 0}},      {{0, 0, -30}, {0, 0, 330}},   {{100, 0, 0}, {80, 180, 180}},
      {{45, 45, 45}, {45, 45, 45}},   {{89, 30, 60}, {89, 30, 60}}, {{0, 0, 0}, {0, 0, 0}},
      // At +-90 degrees of pitch the bank folds into the yaw.
      {{90, 45, 0}, {90, 45, 0}},     {{-90, 30, 0}, {270, 30, 0}}, {{90, 0, 30}, {90, 330, 0}},
      {{-90, 0, 30}, {270, 30, 0}},
  };
  for (const auto& c : cases) {
    Vector3 got = Quaternion::Euler(c.in).eulerAngles();
    EXPECT_TRUE(Near(got, c.out, 2e-3f)) << "from " << testing::PrintToString(c.in);
  }
}

TEST(Quaternion, EulerAnglesRoundTripAcrossTheSphere) {
  // The step of 22.5 is exact in float, so the pitch lands on -90 and 90 precisely and the sweep
  // includes the poles, where bank and yaw cannot be told apart.
  for (float x = -180.0f; x <= 180.0f; x += 22.5f)
    for (float y = -360.0f; y <= 360.0f; y += 37.0f)
      for (float z = -180.0f; z <= 180.0f; z += 41.0f) {
        Quaternion q = Quaternion::Euler(x, y, z);
        Vector3 e = q.eulerAngles();
        for (float component : {e.x, e.y, e.z}) {
          ASSERT_GE(component, 0.0f);
          // The upper end is open: a tiny negative angle that rounds up to 360 when wrapped would
          // be caught here.
          ASSERT_LT(component, 360.0f);
        }
        // The rotations are compared, not the angles, since many inputs have another canonical
        // form; a pitch of 100, for instance, comes back as 80. ASSERT ends the test at the first
        // failure instead of reporting thousands.
        ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-5f)) << x << " " << y << " " << z;
      }
}

TEST(Quaternion, AngleAxisAndBack) {
  Quaternion q = Quaternion::AngleAxis(90.0f, Vector3(0, 2, 0));  // axis length does not matter
  EXPECT_TRUE(Near(q * Vector3::forward, Vector3::right, 1e-6f));
  float angle = 0;
  Vector3 axis;
  Quaternion::AngleAxis(72.0f, Vector3(1, 1, 0)).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 72.0f, 1e-4f);
  EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).normalized(), 1e-5f));
  // The identity has no axis of its own, so right is the agreed answer. The variable still holds
  // the diagonal axis from the call before, which shows that ToAngleAxis writes it even for a zero
  // angle.
  Quaternion::identity.ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_TRUE(Near(axis, Vector3::right));
  EXPECT_TRUE(Quaternion::AngleAxis(45.0f, Vector3::zero) == Quaternion::identity);
}

TEST(Quaternion, LookRotationPointsForwardAlongTheDirection) {
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward), Quaternion::identity));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::back), Quaternion::Euler(0, 180, 0)));
  // The direction points as far down as ahead, and positive pitch lowers the nose, hence +45.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3(0, -1, 1)), Quaternion::Euler(45, 0, 0)));
  // With forward unchanged, the top has to turn to the right. A positive bank takes up to the
  // left, so this one is -90.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward, Vector3::right), Quaternion::Euler(0, 0, -90)));

  // Neither vector is a unit vector and they are not perpendicular, so LookRotation has to
  // straighten the up vector while keeping the direction exact.
  Vector3 dir(3, -2, 5), up(0.2f, 1, 0.1f);
  Quaternion q = Quaternion::LookRotation(dir, up);
  EXPECT_TRUE(Near(q * Vector3::forward, dir.normalized(), 1e-5f));
  Vector3 newUp = q * Vector3::up;
  EXPECT_NEAR(Vector3::Dot(newUp, dir.normalized()), 0.0f, 1e-5f);
  // Being perpendicular to the direction would also hold for an upside-down frame; the sign rules
  // that out.
  EXPECT_GT(Vector3::Dot(newUp, up), 0.0f);
  EXPECT_NEAR(Vector3::Dot(Vector3::Cross(up, dir), q * Vector3::up), 0.0f, 1e-4f);  // up stays in the plane

  // A zero direction gives the identity; an up along the direction still looks that way.
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero) == Quaternion::identity);
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up, 1e-6f));
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoTheOther) {
  // Two of the pairs are exactly opposite. Their cross product is zero, so it gives no axis and
  // some perpendicular one has to be chosen. In the last pair the directions agree and the lengths
  // differ, which must not matter.
  const Vector3 pairs[][2] = {{Vector3::forward, Vector3::right},
                              {Vector3(1, 2, 3), Vector3(-4, 0.5f, 2)},
                              {Vector3::up, Vector3::down},
                              {Vector3(1, 1, 1), Vector3(-1, -1, -1)},
                              {Vector3::right, Vector3::right * 5.0f}};
  for (const auto& p : pairs) {
    Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
    EXPECT_TRUE(Near(q * p[0].normalized(), p[1].normalized(), 1e-5f))
        << testing::PrintToString(p[0]) << " -> " << testing::PrintToString(p[1]);
    // A quaternion of another length could not be relied on as a rotation in later products, so
    // the length is checked apart from the direction.
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
}

TEST(Quaternion, ProductComposesAndInverseUndoes) {
  Quaternion a = Quaternion::Euler(10, 50, -20), b = Quaternion::Euler(-70, 5, 33);
  Vector3 v(1, -2, 0.5f);
  // This fixes the order of composition: b acts on the vector first, then a.
  EXPECT_TRUE(Near((a * b) * v, a * (b * v), 1e-5f));
  EXPECT_TRUE(SameRotation(a * Quaternion::Inverse(a), Quaternion::identity));
  EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * v), v, 1e-5f));
  EXPECT_NEAR((a * v).magnitude(), v.magnitude(), 1e-5f);
}

TEST(Quaternion, EqualityAndAngleUseTheDotProduct) {
  Quaternion q = Quaternion::Euler(20, 30, 40);
  Quaternion negated(-q.x, -q.y, -q.z, -q.w);
  EXPECT_TRUE(q == Quaternion::Euler(20, 30, 40.01f));
  // Quaternions hold half angles, so one degree apart gives a dot product of about cos(0.5
  // degrees) = 0.99996. The threshold of == has to lie above that, yet accept the difference of
  // 0.01 degrees before it.
  EXPECT_FALSE(q == Quaternion::Euler(20, 30, 41));
  EXPECT_FALSE(q == negated);  // same rotation, but the engine's == says no
  // The dot product of q and its negation is about -1, so Angle has to use its size without the
  // sign; otherwise the result would be 360.
  EXPECT_EQ(Quaternion::Angle(q, negated), 0.0f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
  // The yaws 10 and 350 are 20 degrees apart the short way round, not 340.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-3f);
  EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
}

TEST(Quaternion, SlerpAndLerpTakeTheShortArc) {
  Quaternion a = Quaternion::identity, b = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0), 1e-6f));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0), 1e-6f));
  // Slerp limits t to 1, while SlerpUnclamped goes on along the same arc: t = 2 turns 2 * 90 = 180
  // degrees.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0), 1e-5f));
  // At t = 0.5 the normalised straight-line blend falls exactly on the middle of the arc, so Lerp
  // and Slerp agree there; at 0.3 they would differ a little.
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0), 1e-6f));
  // The blends are unit quaternions.
  Quaternion l = Quaternion::Lerp(a, b, 0.3f);
  // The plain sum 0.7 * a + 0.3 * b has a squared length of about 0.88, so this holds just because
  // Lerp normalises its result.
  EXPECT_NEAR(Quaternion::Dot(l, l), 1.0f, 1e-6f);
  // Going from 350 to 10 degrees passes through 0, not 180.
  Quaternion mid = Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f);
  EXPECT_TRUE(SameRotation(mid, Quaternion::identity, 1e-6f));
  // negB is the same rotation as b, but its dot product with a is negative. A blend that did not
  // flip the sign first would go the long way round.
  Quaternion negB(-b.x, -b.y, -b.z, -b.w);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0), 1e-6f));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0), 1e-6f));
  // Nearly equal rotations do not divide by a vanishing sine.
  Quaternion c = Quaternion::Euler(0, 1e-4f, 0);
  Quaternion s = Quaternion::Slerp(a, c, 0.5f);
  EXPECT_FALSE(std::isnan(s.w));
  EXPECT_TRUE(SameRotation(s, a, 1e-6f));
}

TEST(Quaternion, RotateTowardsStepsByDegrees) {
  Quaternion from = Quaternion::identity, to = Quaternion::Euler(0, 90, 0);
  Quaternion step = Quaternion::RotateTowards(from, to, 10.0f);
  EXPECT_NEAR(Quaternion::Angle(from, step), 10.0f, 1e-3f);
  // The two angles add up to the full 90, so the step lies on the arc between the ends and not off
  // to one side.
  EXPECT_NEAR(Quaternion::Angle(step, to), 80.0f, 1e-3f);
  // A step longer than the 90 degrees left stops at the target instead of turning past it.
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 200.0f), to));
}

TEST(Quaternion, NormalizeAndDefaults) {
  EXPECT_TRUE(Quaternion() == Quaternion::identity);
  // There is no length to divide by here, so the identity is returned instead of NaN.
  EXPECT_TRUE(Quaternion::Normalize(Quaternion(0, 0, 0, 0)) == Quaternion::identity);
  Quaternion q = Quaternion::Normalize(Quaternion(0, 2, 0, 2));
  // The length of (0, 2, 0, 2) is sqrt(8), and 2 / sqrt(8) equals sqrt(0.5).
  EXPECT_NEAR(q.y, std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(q.w, std::sqrt(0.5f), 1e-6f);
}
