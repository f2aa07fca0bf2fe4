#pragma once
// The slipstream on a ship model: the scrolling wake mesh that fades in while the ship rides
// another's wake, flashes while the slipstream boost is ready and swells during the quick
// boost; the boost's own scroll texture; and the ring particles of the quick boost.

#include <memory>

#include "platform/engine/animation/Gradient.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"

namespace SKV {

class NetworkedShip;
class ShipSlipstream;

class SlipstreamScrollingTexture final : public Platform::Behaviour {
 public:
  static constexpr float kQuickBoostTime = 1.5f;

  Platform::Ref<Platform::MeshRenderer> m_meshRenderer;
  float m_opacity = 0.0f;
  float m_scale = 1.5f;
  float opacityTarget = 0.0f;
  bool isQuickBoostPlaying = false;
  float quickBoostTimer = 0.0f;
  bool isRemainInSlipstreamPlaying = false;
  Platform::Vector3 scaleMesh = Platform::Vector3::one;
  Platform::Gradient flashColor;
  Platform::Color baseColor, currentColor;
  float baseMatV1Val = 0.0f;
  bool InSlipstream = false;
  bool ReadyToBoost = false;
  Platform::Vector3 CurrentSlipStreamDir;

  void QuickBoostFeedback(NetworkedShip* ship);
  void RemainInSlipstreamFeedback(NetworkedShip* ship, bool remains);
  Platform::Vector3 GetTrailDir() const;
  // What the wake turns with: its racer, or a replay's model.
  Platform::Transform* BaseTransform() const { return baseTransform.Get(); }
  void SetBaseTransform(Platform::Transform* base) { baseTransform = base; }
  const std::shared_ptr<Platform::Material>& Material() const { return m_material; }
  void Step(float frameTime);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  std::shared_ptr<Platform::Material> m_material;
  Platform::Ref<NetworkedShip> m_ship;
  Platform::Ref<ShipSlipstream> slipstream;
  Platform::Ref<Platform::Transform> baseTransform;
  Platform::EventHandle m_quickBoostHandle;
  bool m_pictured = true;  // whether the engine may take a picture of the wake
};

class BoostScrollingTexture final : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::MeshRenderer> m_meshRenderer;
  float m_ySpeed = -1.0f;
  float m_opacity = 0.0f;
  float m_scale = 1.5f;
  void Step(float frameTime);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  std::shared_ptr<Platform::Material> m_material;
  Platform::Ref<NetworkedShip> m_ship;
  bool m_pictured = true;  // whether the engine may take a picture of the streak
};

class SlipstreamSlipRings final : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::ParticleSystem> m_loopParticles;
  Platform::Ref<Platform::ParticleSystem> m_endParticles;
  Platform::Ref<Platform::MeshRenderer> m_loopRenderer;
  bool isQuickBoostPlaying = false;
  float quickBoostTimer = 0.0f;

  void QuickBoostFeedback(NetworkedShip* ship);
  void RemainInSlipstreamFeedback(NetworkedShip* ship, bool remains);
  const std::shared_ptr<Platform::Material>& LoopMaterial() const { return loopMatInstance; }
  void Step(float frameTime);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void EndRings();
  std::shared_ptr<Platform::Material> loopMatInstance;
  Platform::Ref<NetworkedShip> m_ship;
  Platform::EventHandle m_quickBoostHandle;
  Platform::EventHandle m_remainHandle;
};

}  // namespace SKV
