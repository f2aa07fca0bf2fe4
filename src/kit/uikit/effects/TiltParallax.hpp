#pragma once
// TiltParallax: tilts an object toward where the player touches the screen, and back to
// its own angles when the finger lifts.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Vector3.hpp"

class TiltParallax : public Platform::Behaviour {
 public:
  // --- editor settings ---
  float _maxTiltAmount = 20.0f;  // degrees at the screen's edges
  float _smoothFactor = 0.3f;    // seconds

  Platform::Vector3 initialRotation() const noexcept { return _initialRotation; }
  // The Euler angles the object turns toward for a touch at a screen position, or for none.
  Platform::Vector3 TargetAngles(const Platform::Vector2* touch) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  Platform::Vector3 _initialRotation;
};
