#pragma once
// Presentation values move towards their target each frame by clamp01(rate x frame time) of
// the gap. The last sliver is closed at once, so a value that has settled stops changing and
// stops telling whatever listens to it (a canvas group tells its whole subtree).

#include <cmath>

#include "platform/engine/math/Mathf.hpp"

namespace SKV::UI {

inline constexpr float kSettledGap = 1e-4f;

inline float Approach(float value, float target, float rate, float dt) {
  const float next = value + (target - value) * Platform::Mathf::Clamp01(rate * dt);
  return std::abs(target - next) < kSettledGap ? target : next;
}

}  // namespace SKV::UI
