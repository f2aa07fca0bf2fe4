#pragma once
// Older slipstream looks that still sit on the ship model, switched off: each finds what it
// used to drive and keeps it hidden, stopped or at rest, so the model shows only the current
// wake and cues.

#include <memory>

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"

namespace SKV {

class BoostAbility_PlayerAssist;
class NetworkedShip;
class ShipSlipstream;

// A ring sprite that once slid down past the ship; it stays at its start, transparent.
class SlipstreamRings final : public Platform::Behaviour {
 public:
  static constexpr float kStartHeight = 150.0f;
  static constexpr float kEndHeight = -250.0f;

  Platform::Ref<Platform::SpriteRenderer> ring;
  float speed = 0.5f;
  float colorLerpSpeed = 2.0f;
  Platform::AnimationCurve scaleCurve;
  Platform::AnimationCurve colorCurve;
  Platform::Color defColor;
  Platform::Vector3 startPos, endPos, initScale;
  float elapsedTime = 0.0f;
  float dur = 1.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  Platform::Ref<ShipSlipstream> slipstream;
};

// A slipstream look of the player's ship, hidden whenever something shows it.
class SlipstreamVisuals_Olvar final : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::GameObject> visuals;
  Platform::Ref<Platform::GameObject> mask;
  float currentPerc = 0.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  Platform::Ref<ShipSlipstream> slipstream;
};

// A wind mesh of particles that once streamed off the ship: detached, still, hidden.
class SlipstreamWindMesh final : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::ParticleSystem> particle;
  Platform::Ref<Platform::MeshRenderer> particleSystemRenderer;
  Platform::Color c;  // the material's "_SlipColor" when it starts
  float alphaScaler = 0.0f;
  float speedScaler = 1.0f;
  float scaler = 0.0f;
  float test = 0.15f;

  const std::shared_ptr<Platform::Material>& Material() const { return m_material; }

 protected:
  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<Platform::Material> m_material;
  Platform::Ref<NetworkedShip> ship;
  Platform::Ref<ShipSlipstream> slipstream;
};

// Particles that once flew past the screen: kept stopped, held before the camera on the
// ground plane and turned to it.
class SlipstreamOnScreenParticles final : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::ParticleSystem> m_particleSystem;
  Platform::Ref<Platform::Transform> m_camera;  // the main camera's when unset
  float forwardOffset = 0.0f;
  float upOffset = 0.0f;

 protected:
  void Start() override;
  void LateUpdate() override;
};

// Three particle looks that once followed the slipstream's direction; hidden from the start.
class SlipstreamVisuals_Tarvo final : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::ParticleSystem> m_particleSystem;
  Platform::Ref<Platform::ParticleSystem> m_particleSystem_mesh2;
  Platform::Ref<Platform::ParticleSystem> m_particleSystem_NoTube;
  int m_particleChoice = 0;
  Platform::Vector3 velocity;
  float smoothTime = 0.9f;
  bool wasNull = true;

  void DisableParticles();
  // When the ship comes into or out of a slipstream, its up direction eases toward the
  // flattened average of the ship's up, its heading and the slipstream's direction. Nothing
  // calls it today.
  void UpdateVisuals(const NetworkedShip* racer, const ShipSlipstream* stream);

 protected:
  void Start() override;
};

// Looks up the slipstream and the boost it once showed a force field for; nothing more.
class ForceFieldSlipstream final : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::ParticleSystem> m_particles;
  const ShipSlipstream* Slipstream() const { return m_slipstream.Get(); }
  const BoostAbility_PlayerAssist* Boost() const { return m_boost.Get(); }

 protected:
  void Start() override;

 private:
  Platform::Ref<ShipSlipstream> m_slipstream;
  Platform::Ref<BoostAbility_PlayerAssist> m_boost;
};

class DebugSlipstreamParticlesDisable final : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::ParticleSystem> slipstreamParticles;

 protected:
  void Start() override;
};

}  // namespace SKV
