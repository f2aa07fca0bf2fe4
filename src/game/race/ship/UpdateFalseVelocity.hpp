#pragma once
// UpdateFalseVelocity: an extra velocity that a caller integrates into a position offset
// (ProcessVelocity) and that decays by friction; once the caller stops using it, the offset
// itself decays back to zero every frame.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class UpdateFalseVelocity : public Platform::Behaviour {
 public:
  Platform::Vector3 velocity;
  Platform::Vector3 position;
  // Per second.
  float falseVelocityFriction = 0.8f;
  // Not used.
  std::vector<Platform::Vector3> pastVelocities;
  bool usingFalseVelocity = false;

  Platform::Vector3 Vel() const noexcept { return velocity; }
  void SetVel(Platform::Vector3 value) noexcept { velocity = value; }
  Platform::Vector3 Position() const noexcept { return position; }
  void SetPosition(Platform::Vector3 value) noexcept { position = value; }

  // Both start a new offset from zero.
  void AddFalseVelocity(Platform::Vector3 amount);
  void SetFalseVelocity(Platform::Vector3 amount);
  // One step: the offset moves by the velocity, which then loses its friction share of this
  // frame; a velocity of 0.5 or less ends the false velocity instead.
  void ProcessVelocity();
  void CancelFalseVelocity();

 protected:
  void Update() override;
};

}  // namespace SKV
