#pragma once
// The smaller slipstream cues on a ship model: the boost and slipstream tint of the engine's
// trail lines, the overtaking arrows before the player's camera, the ongoing slipstream flame,
// the player's position for the shaders, and the model's shake while the slipstream boost
// charges.

#include <vector>

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/animation/Gradient.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"
#include "platform/engine/rendering/TrailRenderer.hpp"

namespace SKV {

class NetworkedShip;
class ShipSlipstream;

class SlipstreamTrails_Visuals final : public Platform::Behaviour {
 public:
  Platform::Gradient boostTrailGradient;
  Platform::AnimationCurve curve;  // the boost width curve
  float boostColorSpeed = 4.0f;
  float scaleUpSpeed = 2.0f;
  float initialColorSpeed = 1.0f;
  float scaleDownSpeed = 1.0f;
  float el = 0.0f;
  float timeToSwitch = 0.0f;
  float brightnessMultiplier = 1.0f;
  float widthMultiplier = 1.0f;
  bool isPaused = false;
  float boostDuration = 2.5f;
  bool BoostActive = false;
  bool InSlipstream = false;
  Platform::Ref<Platform::TrailRenderer> trail;

  void PauseUpdatingVisuals(bool isPause) { isPaused = isPause; }
  // Gradient blend with a's key counts (every channel and alpha times the brightness).
  Platform::Gradient LerpGradient(const Platform::Gradient& a, const Platform::Gradient& b, float t) const;
  // Curve blend over the smaller key count (the first key times the width when not boosting).
  Platform::AnimationCurve LerpCurve(const Platform::AnimationCurve& a, const Platform::AnimationCurve& b, float t) const;
  void Step(float frameTime);

 protected:
  void Start() override;
  void Update() override;

 private:
  Platform::Ref<NetworkedShip> m_ship;
  Platform::AnimationCurve initialCurve;
  Platform::Gradient initialTrailGradient;
  bool m_pictured = true;  // whether the engine may take a picture of the lines
};

class OvertakeIndicator final : public Platform::Behaviour {
 public:
  static constexpr float timeToSwitch = 0.35f;
  Platform::Ref<Platform::GameObject> leftArrow;
  Platform::Ref<Platform::GameObject> rightArrow;
  Platform::Ref<Platform::Transform> m_cam;
  float timeCounter = 0.0f;

  void EnableOneArrow(bool left);
  void Step(float frameTime);

 protected:
  void Start() override;
  void Update() override;

 private:
  Platform::Ref<ShipSlipstream> slipstreamAssist;
  Platform::Vector3 offsetFromParent;
};

class SlipstreamVisuals_OngoingFlame final : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::ParticleSystem> flame;

 protected:
  void Update() override;

 private:
  Platform::Ref<NetworkedShip> ship;
};

// The global shader vector "PlayerPos" = (position, 0), every frame the engine may picture.
class SetShaderVariables final : public Platform::Behaviour {
 protected:
  void Awake() override;
  void Update() override;

 private:
  bool m_pictured = true;
};

class SlipstreamShipShake final : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::GameObject> m_shipMesh;
  float shipShakeAmplitude = 0.0f;
  float shipShakeRate = 0.0f;
  float shipShakeTimer = 0.0f;

  // Amplitude and step from the slipstream boost's fraction p: 2 - 1.9 p and 0.01 + 0.02 p.
  void UpdateShipShake();
  void RunShipShake();

 protected:
  void Update() override;

 private:
  Platform::Ref<NetworkedShip> networkedShip;
  Platform::Vector3 m_shipMeshLocalInitialPos;
  bool m_meshFound = false;
};

}  // namespace SKV
