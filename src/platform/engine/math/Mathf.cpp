#include "platform/engine/math/Mathf.hpp"

namespace Platform {

namespace {

template <typename T>
T MinOf(std::span<const T> values) {
  if (values.empty()) return T{};
  T result = values[0];
  for (T v : values.subspan(1))
    if (v < result) result = v;
  return result;
}

template <typename T>
T MaxOf(std::span<const T> values) {
  if (values.empty()) return T{};
  T result = values[0];
  for (T v : values.subspan(1))
    if (v > result) result = v;
  return result;
}

}  // namespace

float Mathf::Min(std::span<const float> values) { return MinOf(values); }
float Mathf::Max(std::span<const float> values) { return MaxOf(values); }
int Mathf::Min(std::span<const int> values) { return MinOf(values); }
int Mathf::Max(std::span<const int> values) { return MaxOf(values); }

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  // A paused frame moves nothing. Without this, a value already at its target would get
  // 0/0 as its velocity and every later frame would turn NaN.
  if (!(deltaTime > 0.0f)) return current;

  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Polynomial fit of exp(-x), good for the small steps of a frame.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;

  float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;

  // Never overshoot the real target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    currentVelocity = 0.0f;
  }
  return output;
}

}  // namespace Platform
