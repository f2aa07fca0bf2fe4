#pragma once
// A particle effect as the race drives it, on the engine's particle system of its object (added
// when missing): played and stopped, moved, turned and scaled, and its emission rate set.

#include "game/race/visuals/IParticleSystem.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"

namespace SKV {

class ParticleEffect final : public Platform::Behaviour, public IParticleSystem {
 public:
  void Play(bool withChildren = true) override { System().Play(withChildren); }
  void Stop(bool withChildren = true) override { System().Stop(withChildren); }
  bool isPlaying() const override { return m_system && m_system->isPlaying(); }
  bool isStopped() const override { return !isPlaying(); }
  void SetPosition(Platform::Vector3 position) override { transform().SetPosition(position); }
  void LookAt(Platform::Vector3 worldPosition) override { transform().LookAt(worldPosition); }
  void SetLocalScale(Platform::Vector3 scale) override { transform().SetLocalScale(scale); }
  void SetEmissionRate(float perSecond) override { System().SetRateOverTime(perSecond); }

  Platform::ParticleSystem& System();

 protected:
  void Awake() override { System(); }

 private:
  Platform::Ref<Platform::ParticleSystem> m_system;
};

}  // namespace SKV
