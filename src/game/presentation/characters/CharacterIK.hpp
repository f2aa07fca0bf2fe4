#pragma once
// A two-bone arm solver: puts the hand on a target, bends the elbow toward a hint and blends
// the bones toward the solution at the same speed at any frame rate.

#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class Transform;
}

namespace SKV {

class CharacterIK {
 public:
  // The frame rate a strength is tuned for when the application sets none.
  static constexpr int FallbackFps = 60;

  struct Solution {
    Platform::Vector3 elbowPoint;         // where the elbow should be
    Platform::Quaternion shoulder;        // world rotation
    Platform::Quaternion elbowLocal;      // local rotation
    Platform::Quaternion hand;            // world rotation
  };

  // The wanted pose, before any blending.
  static Solution Solve(const Platform::Transform& shoulder, const Platform::Transform& elbow,
                        const Platform::Transform& hand, const Platform::Transform& target, Platform::Vector3 elbowHint);
  // How far the bones move toward the solution this frame: 1 at full strength, else
  // 1 - (1 - strength)^(fps * frame time).
  static float BlendFactor(float strength, float frameTime);
  // `flip` is not used.
  static void SetArmRotation(Platform::Transform& shoulder, Platform::Transform& elbow, Platform::Transform& hand,
                             const Platform::Transform& target, Platform::Vector3 elbowHint, float strength,
                             bool flip = false);
};

}  // namespace SKV
