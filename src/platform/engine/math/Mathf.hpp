#pragma once
// Single-precision math helpers with the engine's semantics: .NET rounding (half to even),
// Sign(0) = 1, clamped Lerp, angles in degrees, and the engine's "approximately" test.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <type_traits>

namespace Platform {

namespace MathfDetail {

template <typename T>
concept Number = std::is_arithmetic_v<T> && !std::same_as<T, bool>;

// Mixed argument lists behave as in C#, where an int converts to float: the result is an
// int only when every argument is an integer.
template <typename... T>
using Common = std::conditional_t<(std::is_integral_v<T> && ...), int, float>;

// Float to int as the phone's processors do it: out-of-range values saturate and NaN is 0,
// instead of the undefined behaviour of a plain cast.
inline int SaturatingToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace MathfDetail

class Mathf {
 public:
  static constexpr float PI = 3.14159274f;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
  static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
  static constexpr float Rad2Deg = 1.0f / Deg2Rad;
  // The smallest positive normal float, which the engine reports on platforms that flush
  // denormals (the phones this game ships on).
  static constexpr float Epsilon = std::numeric_limits<float>::min();

  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Tan(float f) { return std::tan(f); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float power) { return std::exp(power); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float p) { return static_cast<float>(std::log(double{f}) / std::log(double{p})); }
  static float Log10(float f) { return std::log10(f); }
  static float Ceil(float f) { return std::ceil(f); }
  static float Floor(float f) { return std::floor(f); }

  static float Abs(float f) { return std::fabs(f); }
  static constexpr int Abs(int value) {
    // Abs(int.MinValue) has no int answer; wrap instead of overflowing.
    return value < 0 ? static_cast<int>(0u - static_cast<unsigned>(value)) : value;
  }

  // Round half to even: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0, -1.5 -> -2.
  static float Round(float f) {
    float floor = std::floor(f);
    float diff = f - floor;  // exact for every float
    if (diff < 0.5f) return floor;
    if (diff > 0.5f) return floor + 1.0f;
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
  }
  static int RoundToInt(float f) { return MathfDetail::SaturatingToInt(Round(f)); }
  static int CeilToInt(float f) { return MathfDetail::SaturatingToInt(std::ceil(f)); }
  static int FloorToInt(float f) { return MathfDetail::SaturatingToInt(std::floor(f)); }

  // 1 for zero and positive values, as the engine answers.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  template <MathfDetail::Number A, MathfDetail::Number B>
  static constexpr MathfDetail::Common<A, B> Min(A a, B b) {
    using R = MathfDetail::Common<A, B>;
    return static_cast<R>(a) < static_cast<R>(b) ? static_cast<R>(a) : static_cast<R>(b);
  }
  template <MathfDetail::Number A, MathfDetail::Number B>
  static constexpr MathfDetail::Common<A, B> Max(A a, B b) {
    using R = MathfDetail::Common<A, B>;
    return static_cast<R>(a) > static_cast<R>(b) ? static_cast<R>(a) : static_cast<R>(b);
  }
  template <MathfDetail::Number A, MathfDetail::Number B, MathfDetail::Number C, MathfDetail::Number... R>
  static constexpr MathfDetail::Common<A, B, C, R...> Min(A a, B b, C c, R... rest) {
    return Min(Min(a, b), c, rest...);
  }
  template <MathfDetail::Number A, MathfDetail::Number B, MathfDetail::Number C, MathfDetail::Number... R>
  static constexpr MathfDetail::Common<A, B, C, R...> Max(A a, B b, C c, R... rest) {
    return Max(Max(a, b), c, rest...);
  }
  // Lists: an empty list gives 0, as the engine's params overloads do.
  static float Min(std::span<const float> values);
  static float Max(std::span<const float> values);
  static int Min(std::span<const int> values);
  static int Max(std::span<const int> values);
  static float Min(std::initializer_list<float> values) { return Min(std::span(values.begin(), values.size())); }
  static float Max(std::initializer_list<float> values) { return Max(std::span(values.begin(), values.size())); }

  template <MathfDetail::Number V, MathfDetail::Number L, MathfDetail::Number H>
  static constexpr MathfDetail::Common<V, L, H> Clamp(V value, L min, H max) {
    using R = MathfDetail::Common<V, L, H>;
    R v = static_cast<R>(value), lo = static_cast<R>(min), hi = static_cast<R>(max);
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
  }
  static constexpr float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
  }
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }

  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
  }

  static constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }

  // Critically damped spring towards target. The engine's default deltaTime is the frame
  // time; here it is always passed in, so this layer never reads the clock.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime);
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
  }
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                               float maxSpeed, float deltaTime) {
    return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, maxSpeed,
                      deltaTime);
  }
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                               float deltaTime) {
    return SmoothDampAngle(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
  }

  // t wrapped into [0, length].
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
  }
  // Shortest signed difference between two angles in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }

  static bool Approximately(float a, float b) {
    return std::fabs(b - a) < Max(0.000001f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }

  static constexpr bool IsPowerOfTwo(int value) {
    return value > 0 && (static_cast<unsigned>(value) & (static_cast<unsigned>(value) - 1u)) == 0;
  }
  // 0 for values of 0 and below; values above 2^30 have no int answer and give int.MinValue.
  static constexpr int NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    auto v = static_cast<std::uint32_t>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
  }
  // Ties go to the larger power.
  static constexpr int ClosestPowerOfTwo(int value) {
    int next = NextPowerOfTwo(value);
    if (next <= 0) return next;
    int previous = next >> 1;
    return (value - previous < next - value) ? previous : next;
  }

  // sRGB transfer functions.
  static float GammaToLinearSpace(float value) {
    if (value <= 0.04045f) return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
  }
  static float LinearToGammaSpace(float value) {
    if (value <= 0.0f) return 0.0f;
    if (value <= 0.0031308f) return value * 12.92f;
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
  }
};


namespace MathfDetail {

// The vector form of Mathf::SmoothDamp (Vector2 and Vector3 share it). The overshoot test
// is a dot product here, so a zero-length step never divides 0 by 0.
template <typename V>
V SmoothDampVector(V current, V target, V& currentVelocity, float smoothTime, float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  V originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  V change = current - target;
  float sqrLength = change.sqrMagnitude();
  if (sqrLength > maxChange * maxChange) change = change / std::sqrt(sqrLength) * maxChange;
  target = current - change;

  V temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  V output = target + (change + temp) * decay;

  if (V::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    currentVelocity = V::zero;
  }
  return output;
}

}  // namespace MathfDetail

}  // namespace Platform
