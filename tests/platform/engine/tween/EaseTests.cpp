/*
 * Compares EaseEvaluate with double-precision reference formulas at fixed points of a tween. Cases
 * pairs eases with references that take progress from 0 to 1, while EaseEvaluate takes a time and
 * a duration, so the tests scale one to the other. Elastic, back, flash and curve eases also have
 * tests that pass their own shape values or curve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/tween/Ease.hpp"

using namespace Platform;
using namespace Platform::Tweening;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Penner's equations written on the normalised time x = t / d (change 1, start 0), in
// double precision, as a reference independent of the library's float form.
double OutBounceRef(double x) {
  // n is k squared, so the first arc n * x * x reaches 1 exactly at x = 1 / k. The later arcs are
  // the same parabola moved right and raised, and they meet at 1: at x = 2 / k the third gives
  // 0.0625 + 0.9375.
  const double n = 7.5625, k = 2.75;
  if (x < 1 / k) return n * x * x;
  if (x < 2 / k) return n * (x - 1.5 / k) * (x - 1.5 / k) + 0.75;
  if (x < 2.5 / k) return n * (x - 2.25 / k) * (x - 2.25 / k) + 0.9375;
  return n * (x - 2.625 / k) * (x - 2.625 / k) + 0.984375;
}

// Elastic with amplitude a and a period p in seconds of a tween of d seconds.
double InElasticRef(double x, double d, double a, double p) {
  // The ends are returned exactly because the decaying sine does not vanish at x = 0; it can still
  // be as large as a / 1024 there.
  if (x == 0) return 0;
  if (x == 1) return 1;
  double s;
  // asin(1 / a) has no real value for a below 1, so a is raised to 1. The shift p / 4 is what the
  // other branch gives for a = 1, where asin(1) is a quarter turn.
  if (a < 1) {
    a = 1;
    s = p / 4;
  } else {
    s = p / (2 * kPi) * std::asin(1 / a);
  }
  // The shift s makes the sine equal -1 / a at x = 1, so the curve arrives at 1 whatever the
  // amplitude.
  return -a * std::pow(2, 10 * (x - 1)) * std::sin(((x - 1) * d - s) * 2 * kPi / p);
}
// Written out rather than mirrored from InElasticRef: 1 - InElasticRef(1 - x) agrees with it at a
// = 1, but for larger a the shift s enters with the other sign and the curves differ.
double OutElasticRef(double x, double d, double a, double p) {
  if (x == 0) return 0;
  if (x == 1) return 1;
  double s;
  if (a < 1) {
    a = 1;
    s = p / 4;
  } else {
    s = p / (2 * kPi) * std::asin(1 / a);
  }
  return a * std::pow(2, -10 * x) * std::sin((x * d - s) * 2 * kPi / p) + 1;
}
double InOutElasticRef(double x, double d, double a, double p) {
  if (x == 0) return 0;
  if (x == 1) return 1;
  double s;
  if (a < 1) {
    a = 1;
    s = p / 4;
  } else {
    s = p / (2 * kPi) * std::asin(1 / a);
  }
  const double u = 2 * x - 1;  // -1..1 over the two halves
  // Both halves give 0.5 at u = 0, where the sine is -1 / a, so the curve has no jump in the
  // middle.
  if (u < 0) return -0.5 * a * std::pow(2, 10 * u) * std::sin((u * d - s) * 2 * kPi / p);
  return 0.5 * a * std::pow(2, -10 * u) * std::sin((u * d - s) * 2 * kPi / p) + 1;
}

// Builds an in-out curve from its in half: the first half is squeezed to half size, the second is
// the same curve turned about the centre. With a quadratic, x = 0.75 gives 1 - 0.25 / 2 = 0.875.
double InOut(double x, const std::function<double(double)>& in) {
  return x < 0.5 ? in(2 * x) / 2 : 1 - in(2 - 2 * x) / 2;
}

struct EaseCase {
  Ease ease;
  std::function<double(double)> reference;
};

std::vector<EaseCase> Cases() {
  // The inner lambda copies s because it outlives the call to back.
  auto back = [](double s) { return [s](double x) { return x * x * ((s + 1) * x - s); }; };
  return {
      {Ease::Linear, [](double x) { return x; }},
      {Ease::InSine, [](double x) { return 1 - std::cos(x * kPi / 2); }},
      {Ease::OutSine, [](double x) { return std::sin(x * kPi / 2); }},
      {Ease::InOutSine, [](double x) { return -(std::cos(kPi * x) - 1) / 2; }},
      {Ease::InQuad, [](double x) { return x * x; }},
      {Ease::OutQuad, [](double x) { return 1 - (1 - x) * (1 - x); }},
      {Ease::Unset, [](double x) { return 1 - (1 - x) * (1 - x); }},
      {Ease::InOutQuad, [](double x) { return InOut(x, [](double v) { return v * v; }); }},
      {Ease::InCubic, [](double x) { return x * x * x; }},
      {Ease::OutCubic, [](double x) { return 1 - std::pow(1 - x, 3); }},
      {Ease::InOutCubic, [](double x) { return InOut(x, [](double v) { return v * v * v; }); }},
      {Ease::InQuart, [](double x) { return std::pow(x, 4); }},
      {Ease::OutQuart, [](double x) { return 1 - std::pow(1 - x, 4); }},
      {Ease::InOutQuart, [](double x) { return InOut(x, [](double v) { return std::pow(v, 4); }); }},
      {Ease::InQuint, [](double x) { return std::pow(x, 5); }},
      {Ease::OutQuint, [](double x) { return 1 - std::pow(1 - x, 5); }},
      {Ease::InOutQuint, [](double x) { return InOut(x, [](double v) { return std::pow(v, 5); }); }},
      {Ease::InExpo, [](double x) { return x == 0 ? 0 : std::pow(2, 10 * (x - 1)); }},
      {Ease::OutExpo, [](double x) { return x == 1 ? 1 : 1 - std::pow(2, -10 * x); }},
      {Ease::InOutExpo,
       [](double x) {
         // Without this the ends would be off by 2^-10 / 2, about 0.0005, far more than the test's
         // tolerance.
         if (x == 0 || x == 1) return x;
         return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
       }},
      {Ease::InCirc, [](double x) { return 1 - std::sqrt(1 - x * x); }},
      {Ease::OutCirc, [](double x) { return std::sqrt(1 - (x - 1) * (x - 1)); }},
      {Ease::InOutCirc, [](double x) { return InOut(x, [](double v) { return 1 - std::sqrt(1 - v * v); }); }},
      {Ease::InBack, back(1.70158)},
      {Ease::OutBack, [back](double x) { return 1 - back(1.70158)(1 - x); }},
      {Ease::InOutBack, [back](double x) { return InOut(x, back(1.70158 * 1.525)); }},
      {Ease::InBounce, [](double x) { return 1 - OutBounceRef(1 - x); }},
      {Ease::OutBounce, [](double x) { return OutBounceRef(x); }},
      {Ease::InOutBounce,
       [](double x) { return InOut(x, [](double v) { return 1 - OutBounceRef(1 - v); }); }},
      // Default elastic: amplitude 1.70158, period 0.3 (0.45 in-out) of the duration.
      {Ease::InElastic, [](double x) { return InElasticRef(x, 2.0, 1.70158, 0.6); }},
      {Ease::OutElastic, [](double x) { return OutElasticRef(x, 2.0, 1.70158, 0.6); }},
      {Ease::InOutElastic, [](double x) { return InOutElasticRef(x, 2.0, 1.70158, 0.9); }},
  };
}

// Includes both ends and the middle, and puts samples on each of the four bounce arcs, which
// change at about 0.364, 0.727 and 0.909.
const double kPoints[] = {0.0,  0.05, 0.1, 0.2,  0.25, 0.3, 1.0 / 3.0, 0.45, 0.5,
                          0.55, 0.6,  0.7, 0.75, 0.8,  0.9, 0.97,      1.0};

TEST(Ease, EveryEaseFollowsPennersFormulaAcrossTheDuration) {
  // Must stay at 2 s to match the elastic references in Cases.
  const float duration = 2.0f;
  for (const EaseCase& c : Cases()) {
    for (double x : kPoints) {
      const float t = static_cast<float>(x * duration);
      EXPECT_NEAR(EaseEvaluate(c.ease, t, duration), c.reference(x), 2e-5) << EnumName(c.ease) << " at " << x;
    }
  }
}

// The references are not consulted here, so a duration other than 2 s is fine. The end is tested
// with the same float for time and duration.
TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (const EaseCase& c : Cases()) {
    EXPECT_NEAR(EaseEvaluate(c.ease, 0.0f, 0.7f), 0.0, 1e-6) << EnumName(c.ease);
    EXPECT_NEAR(EaseEvaluate(c.ease, 0.7f, 0.7f), 1.0, 1e-6) << EnumName(c.ease);
  }
}

TEST(Ease, ElasticTakesItsAmplitudeAndPeriod) {
  struct Shape {
    float amplitude, period;
  };
  // Amplitude below 1 counts as 1 (a plain sine), above it widens the swing.
  for (Shape shape : {Shape{0.5f, 0.25f}, Shape{1.0f, 0.4f}, Shape{2.5f, 0.3f}, Shape{1.2f, 1.0f}}) {
    for (double x : kPoints) {
      // The period is passed in seconds, not as a fraction of the 1.5 s duration, and the
      // references receive the same values.
      const float d = 1.5f, t = static_cast<float>(x * d);
      EXPECT_NEAR(EaseEvaluate(Ease::InElastic, t, d, shape.amplitude, shape.period),
                  InElasticRef(x, d, shape.amplitude, shape.period), 5e-5)
          << "amplitude " << shape.amplitude << " period " << shape.period << " at " << x;
      EXPECT_NEAR(EaseEvaluate(Ease::OutElastic, t, d, shape.amplitude, shape.period),
                  OutElasticRef(x, d, shape.amplitude, shape.period), 5e-5);
      EXPECT_NEAR(EaseEvaluate(Ease::InOutElastic, t, d, shape.amplitude, shape.period),
                  InOutElasticRef(x, d, shape.amplitude, shape.period), 5e-5);
    }
  }
  // A larger amplitude swings further past the end.
  float small = -1, large = -1;
  for (int i = 1; i < 100; ++i) {
    small = std::max(small, EaseEvaluate(Ease::OutElastic, i / 100.0f, 1.0f, 1.0f, 0.3f));
    large = std::max(large, EaseEvaluate(Ease::OutElastic, i / 100.0f, 1.0f, 3.0f, 0.3f));
  }
  EXPECT_GT(large, small);
}

TEST(Ease, BackTakesItsOvershoot) {
  for (float s : {0.0f, 1.0f, 1.70158f, 4.0f}) {
    for (double x : kPoints) {
      const double in = x * x * ((s + 1) * x - s);
      // The in curve turned about the centre. With s = 0 the pair becomes a plain cubic in and
      // out.
      const double out = 1 - (1 - x) * (1 - x) * ((s + 1) * (1 - x) - s);
      EXPECT_NEAR(EaseEvaluate(Ease::InBack, static_cast<float>(x), 1.0f, s), in, 2e-5) << s << " at " << x;
      EXPECT_NEAR(EaseEvaluate(Ease::OutBack, static_cast<float>(x), 1.0f, s), out, 2e-5) << s << " at " << x;
    }
  }
  // The classic overshoot: OutBack with 1.70158 peaks about 10% past the end.
  float peak = 0;
  // The in curve dips lowest at x = 2s / (3(s + 1)), about 0.42, so the out curve peaks near 0.58.
  // Steps of 0.001 come close enough to that for the tolerance.
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, EaseEvaluate(Ease::OutBack, i / 1000.0f, 1.0f));
  EXPECT_NEAR(peak, 1.1, 0.002);
}

TEST(Ease, FlashBlinksAsOftenAsTheOvershootSaysAndEndsAtTheEnd) {
  // Two blinks over 1 s: up by 0.25 s, down by 0.5 s, up again by 0.75 s and held.
  struct Point {
    float t, value;
  };
  // Legs last 0.25 s, so 0.6 s is 0.1 s into the second rise: 0.1 / 0.25 = 0.4.
  for (const Point p : {Point{0.0f, 0.0f}, Point{0.125f, 0.5f}, Point{0.25f, 1.0f}, Point{0.375f, 0.5f},
                        Point{0.6f, 0.4f}, Point{0.8f, 1.0f}, Point{0.99f, 1.0f}, Point{1.0f, 1.0f}})
    EXPECT_NEAR(EaseEvaluate(Ease::Flash, p.t, 1.0f, 2.0f), p.value, 1e-5f) << p.t;
  // The default overshoot rounds to two blinks; below one still blinks once.
  EXPECT_NEAR(EaseEvaluate(Ease::Flash, 0.375f, 1.0f), 0.5f, 1e-5f);
  // With one blink the rise takes half the duration: 0.25 s is halfway up, and 0.75 s is already
  // in the held part.
  EXPECT_NEAR(EaseEvaluate(Ease::Flash, 0.75f, 1.0f, 0.0f), 1.0f, 1e-5f);
  EXPECT_NEAR(EaseEvaluate(Ease::Flash, 0.25f, 1.0f, 0.0f), 0.5f, 1e-5f);
}

// The in-flash blinks as the flash does on a clock that starts slow: at half time it is where
// the flash is at a quarter, and it ends at the end.
TEST(Ease, InFlashBlinksSlowFirstAndEndsAtTheEnd) {
  for (const float t : {0.0f, 0.3f, 0.5f, 0.7f, 0.9f})
    EXPECT_NEAR(EaseEvaluate(Ease::InFlash, t, 1.0f, 2.0f), EaseEvaluate(Ease::Flash, t * t, 1.0f, 2.0f), 1e-5f) << t;
  EXPECT_NEAR(EaseEvaluate(Ease::InFlash, 1.0f, 2.0f, 2.0f), 1.0f, 1e-5f) << "over 2 s, at the first blink's top";
  EXPECT_NEAR(EaseEvaluate(Ease::InFlash, 0.5f, 2.0f, 2.0f), 0.25f, 1e-5f);
  EXPECT_EQ(EaseEvaluate(Ease::InFlash, 2.0f, 2.0f), 1.0f);
}

TEST(Ease, ZeroDurationIsAlreadyAtTheEnd) {
  // Time over duration would be 0 / 0 here, so a duration of zero or less has to be handled apart.
  EXPECT_EQ(EaseEvaluate(Ease::InQuad, 0.0f, 0.0f), 1.0f);
  EXPECT_EQ(EaseEvaluate(Ease::OutElastic, 0.0f, -1.0f), 1.0f);
}

TEST(Ease, CurveEaseMapsProgressOntoTheCurvesSpan) {
  // Drawn over 0..2 s, used for a 0.5 s tween: halfway through the tween is the curve at 1 s.
  AnimationCurve curve = AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 1.0f);
  for (double x : kPoints) {
    EXPECT_NEAR(EaseEvaluate(curve, static_cast<float>(x * 0.5), 0.5f),
                curve.Evaluate(static_cast<float>(x * 2.0)), 1e-6);
  }
  // A curve without keys evaluates to 0, so such a tween shows no progress.
  EXPECT_EQ(EaseEvaluate(AnimationCurve(), 0.3f, 1.0f), 0.0f);
}

}  // namespace
