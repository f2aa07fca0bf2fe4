#pragma once
// A skilled boost zone on a track: a ship that flies through gate A towards gate B, and
// reaches B within minBoostTimer, is pushed along the A-to-B line.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class IParticleSystem;
class IRacer;

class BoostZone_Skilled : public Platform::Behaviour {
 public:
  struct PotentialBoost {
    Platform::Ref<IRacer> ship;
    // Seconds left to reach gate B.
    float timer = 0.0f;
  };

  // The gates' centres in world space.
  Platform::Vector3 GateA() const;
  Platform::Vector3 GateB() const;

  // Moved to the gate it plays at.
  Platform::Ref<IParticleSystem> particles;
  // The gates, in the zone's local frame.
  Platform::Vector3 offsetA;
  Platform::Vector3 offsetB;
  float radiusA = 0.0f;
  float radiusB = 0.0f;
  float boost = 5.0f;
  float minBoostTimer = 1.0f;
  std::vector<PotentialBoost> checkBoost;

 protected:
  void Update() override;

 private:
  void PlayParticlesAt(Platform::Vector3 point);
  bool HasAttempt(const IRacer* ship) const;
};

}  // namespace SKV
