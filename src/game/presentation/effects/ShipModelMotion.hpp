#pragma once
// Small motions of a ship's model: its pitch in a slipstream, and the shake of its mesh for
// boosts and slow zones (the amplitude falls linearly to about 0 over the shake).

#include "game/race/visuals/IShip_Shake.hpp"
#include "game/race/visuals/ISlipstreamShipModelIncline.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class NetworkedShip;

class SlipstreamShipModelIncline final : public Platform::Behaviour, public ISlipstreamShipModelIncline {
 public:
  // Eases the pitch toward -10 (rate 2) while the slipstream boost runs without a boost,
  // else toward 0 (rate 6).
  void UpdateShipInclination(Platform::Vector3& rotation, bool inSlipstream, bool boostActive) override;
  static void Incline(Platform::Vector3& rotation, bool inSlipstream, bool boostActive, float frameTime);
};

class Ship_Shake final : public Platform::Behaviour, public IShip_Shake {
 public:
  float shipShakeAmplitude = 0.0f;
  float shipShakeTime = 0.0f;  // remaining
  float shipShakeReduction = 0.0f;
  float shipShakeRate = 0.0f;
  float shipShakeTimer = 0.0f;

  void ShipShake(float time, float amount, float rate) override;
  void UpdateShake() override;
  // The mesh it moves; found once from the racer's model when not given.
  Platform::Ref<Platform::GameObject> m_shipMesh;

 private:
  Platform::Ref<NetworkedShip> networkedShip;
  Platform::Vector3 m_shipMeshLocalInitialPos;
  bool m_meshFound = false;
};

}  // namespace SKV
