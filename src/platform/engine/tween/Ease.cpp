/*
 * Turns elapsed time into an eased fraction, either through one formula per ease or by sampling a
 * curve. Most cases first divide the time by the duration; the InOut cases divide by half of it,
 * so their progress runs from 0 to 2 and the halves meet at 1. The bounce and elastic cases share
 * the helpers above, and InFlash is Flash on a warped time. Nothing is stored between calls.
 */
#include "platform/engine/tween/Ease.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/animation/AnimationCurve.hpp"

namespace Platform::Tweening {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

float OutBounce(float t, float d) {
  if ((t /= d) < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// OutBounce run backwards in time and flipped, so the small bounces come first.
float InBounce(float t, float d) { return 1.0f - OutBounce(d - t, d); }

// Penner's amplitude rule: an amplitude below the change (1) is raised to it, with the
// phase shift of a plain sine; above it the phase is shifted so the curve still starts at 0.
void ElasticShape(float& a, float p, float& s) {
  if (a < 1.0f) {
    a = 1.0f;
    s = p / 4.0f;
  } else {
    // Makes a * sin(s * kTwoPi / p) equal 1, which cancels the constant 1 in OutElastic at t = 0.
    // The amplitude must be at least 1 here, or asin would get an argument above 1 and return NaN.
    s = p / kTwoPi * std::asin(1.0f / a);
  }
}

}  // namespace

float EaseEvaluate(Ease ease, float t, float d, float s, float p) {
  // Written as a negation so that a NaN duration also counts as finished.
  if (!(d > 0.0f)) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t / d;
    case Ease::InSine:
      return -std::cos(t / d * kHalfPi) + 1.0f;
    case Ease::OutSine:
      return std::sin(t / d * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t / d) - 1.0f);
    case Ease::InQuad:
      t /= d;
      return t * t;
    case Ease::Unset:
    case Ease::OutQuad:
      t /= d;
      return -t * (t - 2.0f);
    case Ease::InOutQuad:
      // With d = 2, a time of 0.5 stays 0.5 and gives 0.125 in the first half, while 1.5 falls
      // through to the second half and gives 0.875.
      if ((t /= d * 0.5f) < 1.0f) return 0.5f * t * t;
      t -= 1.0f;
      return -0.5f * (t * (t - 2.0f) - 1.0f);
    case Ease::InCubic:
      t /= d;
      return t * t * t;
    case Ease::OutCubic:
      t = t / d - 1.0f;
      return t * t * t + 1.0f;
    case Ease::InOutCubic:
      if ((t /= d * 0.5f) < 1.0f) return 0.5f * t * t * t;
      t -= 2.0f;
      return 0.5f * (t * t * t + 2.0f);
    case Ease::InQuart:
      t /= d;
      return t * t * t * t;
    case Ease::OutQuart:
      t = t / d - 1.0f;
      return -(t * t * t * t - 1.0f);
    case Ease::InOutQuart:
      if ((t /= d * 0.5f) < 1.0f) return 0.5f * t * t * t * t;
      t -= 2.0f;
      return -0.5f * (t * t * t * t - 2.0f);
    case Ease::InQuint:
      t /= d;
      return t * t * t * t * t;
    case Ease::OutQuint:
      t = t / d - 1.0f;
      return t * t * t * t * t + 1.0f;
    case Ease::InOutQuint:
      if ((t /= d * 0.5f) < 1.0f) return 0.5f * t * t * t * t * t;
      t -= 2.0f;
      return 0.5f * (t * t * t * t * t + 2.0f);
    case Ease::InExpo:
      // The power alone would give 2^-10, about 0.001, at time 0, so the start is returned
      // exactly. OutExpo does the same for its end.
      return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t / d - 1.0f));
    case Ease::OutExpo:
      return t == d ? 1.0f : -std::pow(2.0f, -10.0f * t / d) + 1.0f;
    case Ease::InOutExpo:
      if (t == 0.0f) return 0.0f;
      if (t == d) return 1.0f;
      if ((t /= d * 0.5f) < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
      return 0.5f * (-std::pow(2.0f, -10.0f * (t - 1.0f)) + 2.0f);
    case Ease::InCirc:
      t /= d;
      return -(std::sqrt(1.0f - t * t) - 1.0f);
    case Ease::OutCirc:
      t = t / d - 1.0f;
      return std::sqrt(1.0f - t * t);
    case Ease::InOutCirc:
      if ((t /= d * 0.5f) < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
      t -= 2.0f;
      return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
    case Ease::InElastic: {
      if (t == 0.0f) return 0.0f;
      if ((t /= d) == 1.0f) return 1.0f;
      // The period is in the duration's units because the sine below works on t * d, which turns
      // the normalised progress back into time.
      if (p == 0.0f) p = d * 0.3f;
      float a = s, shift;
      ElasticShape(a, p, shift);
      t -= 1.0f;
      return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t * d - shift) * kTwoPi / p));
    }
    case Ease::OutElastic: {
      if (t == 0.0f) return 0.0f;
      if ((t /= d) == 1.0f) return 1.0f;
      if (p == 0.0f) p = d * 0.3f;
      float a = s, shift;
      ElasticShape(a, p, shift);
      return a * std::pow(2.0f, -10.0f * t) * std::sin((t * d - shift) * kTwoPi / p) + 1.0f;
    }
    case Ease::InOutElastic: {
      if (t == 0.0f) return 0.0f;
      // Progress runs to 2 here, so 2 is the end.
      if ((t /= d * 0.5f) == 2.0f) return 1.0f;
      if (p == 0.0f) p = d * (0.3f * 1.5f);
      float a = s, shift;
      ElasticShape(a, p, shift);
      t -= 1.0f;
      if (t < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t * d - shift) * kTwoPi / p));
      return a * std::pow(2.0f, -10.0f * t) * std::sin((t * d - shift) * kTwoPi / p) * 0.5f + 1.0f;
    }
    case Ease::InBack:
      t /= d;
      // The bracket is negative early on, which pulls the value below the start: halfway, with s =
      // 1.70158, it is about -0.088.
      return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack:
      t = t / d - 1.0f;
      return t * t * ((s + 1.0f) * t + s) + 1.0f;
    case Ease::InOutBack:
      // Each half is scaled by 0.5, so a larger s is needed to keep the overshoot near the 10%
      // that the default gives in InBack.
      s *= 1.525f;
      if ((t /= d * 0.5f) < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
      t -= 2.0f;
      return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
    case Ease::InBounce:
      return InBounce(t, d);
    case Ease::OutBounce:
      return OutBounce(t, d);
    case Ease::InOutBounce:
      if (t < d * 0.5f) return InBounce(t * 2.0f, d) * 0.5f;
      return OutBounce(t * 2.0f - d, d) * 0.5f + 0.5f;
    case Ease::InFlash:
      // The same blinks, slow at first and crowding towards the end.
      if (t >= d) return 1.0f;
      // Passing t * t / d squares the progress: halfway through, Flash sees a quarter.
      return EaseEvaluate(Ease::Flash, t * t / d, d, s, p);
    case Ease::Flash: {
      if (t >= d) return 1.0f;
      // The default of 1.70158 rounds to 2 blinks. At 0.6 of the duration the phase is 1.2, so
      // index is 1, local is 0.2 and the result is 0.4; from 0.75 on, the last blink holds at 1.
      const int flashes = std::max(1, static_cast<int>(std::lround(s)));
      const float phase = t / d * static_cast<float>(flashes);
      const int index = static_cast<int>(phase);
      const float local = phase - static_cast<float>(index);
      if (local < 0.5f) return local * 2.0f;
      return index == flashes - 1 ? 1.0f : (1.0f - local) * 2.0f;
    }
  }
  return t / d;
}

float EaseEvaluate(const AnimationCurve& curve, float time, float duration) {
  if (curve.length() == 0) return 0.0f;
  const float span = curve[curve.length() - 1].time;
  // Progress is not clamped, so a time past the duration samples the curve beyond its last key.
  const float progress = duration > 0.0f ? time / duration : 1.0f;
  return curve.Evaluate(progress * span);
}

}  // namespace Platform::Tweening
