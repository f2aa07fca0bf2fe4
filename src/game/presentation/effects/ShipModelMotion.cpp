/*
 * Moves a ship's model in two ways. The incline eases a pitch the caller owns and keeps nothing
 * between frames. The shake is armed by ShipShake and carried out by UpdateShake, which must be
 * called every frame for the shake to run down and the mesh to return to rest.
 */
#include "game/presentation/effects/ShipModelMotion.hpp"

#include "game/net/NetworkedShip.hpp"
#include "game/race/visuals/IShipVisuals.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Random.hpp"

namespace SKV {

void SlipstreamShipModelIncline::Incline(Platform::Vector3& rotation, bool inSlipstream, bool boostActive,
                                         float frameTime) {
  const bool lean = inSlipstream && !boostActive;
  const float target = lean ? -10.0f : 0.0f;
  const float rate = lean ? 2.0f : 6.0f;
  // Each frame covers a share of what is left: at rate 2 a frame of 0.02 s covers 0.04, so a pitch
  // of 0 goes to -0.4. The clamp keeps a long frame from overshooting the target.
  rotation.x += (target - rotation.x) * Platform::Mathf::Clamp01(rate * frameTime);
}

void SlipstreamShipModelIncline::UpdateShipInclination(Platform::Vector3& rotation, bool inSlipstream,
                                                       bool boostActive) {
  Incline(rotation, inSlipstream, boostActive, Platform::Time::deltaTime());
}

void Ship_Shake::ShipShake(float time, float amount, float rate) {
  shipShakeAmplitude = amount;
  shipShakeTime = time;
  // One step per jolt: time 0.5, amount 0.1 and rate 0.05 allow about ten jolts, each 0.01 weaker
  // than the last.
  shipShakeReduction = time > 0.0f ? rate / time * amount : 0.0f;
  shipShakeRate = rate;
  shipShakeTimer = 0.0f;
}

void Ship_Shake::UpdateShake() {
  if (!networkedShip) networkedShip = gameObject().GetComponentInParent<NetworkedShip>(true);
  NetworkedShip* racer = networkedShip.Get();
  if (!racer) return;
  if (!m_meshFound) {
    if (!m_shipMesh)
      if (const IShipVisuals* visuals = racer->chosenVisual.Get()) m_shipMesh = visuals->shipMesh;
    if (Platform::GameObject* mesh = m_shipMesh.Get()) {
      // The rest position is read once, before the first jolt. Every offset is added to it, so
      // jolts don't add up to a drift, and the mesh is put back there when the time runs out.
      m_shipMeshLocalInitialPos = mesh->transform().localPosition();
      m_meshFound = true;
    }
  }
  Platform::GameObject* mesh = m_shipMesh.Get();
  if (!mesh || shipShakeTime <= 0.0f) return;
  const float dt = Platform::Time::deltaTime();
  shipShakeTimer += dt;
  if (shipShakeTimer >= shipShakeRate) {
    const float a = shipShakeAmplitude;
    mesh->transform().SetLocalPosition(m_shipMeshLocalInitialPos +
                                       Platform::Vector3(Platform::Random::Range(-a, a),
                                                         Platform::Random::Range(-a, a),
                                                         Platform::Random::Range(-a, a)));
    shipShakeTimer = 0.0f;
    shipShakeAmplitude -= shipShakeReduction;
  }
  shipShakeTime -= dt;
  if (shipShakeTime <= 0.0f) mesh->transform().SetLocalPosition(m_shipMeshLocalInitialPos);
}

}  // namespace SKV
