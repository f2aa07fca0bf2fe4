#pragma once
// A particle effect as the race drives it: played and stopped (with its child systems or
// alone), moved, turned and scaled where it shows, and its emission rate set.

#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class IParticleSystem {
 public:
  virtual ~IParticleSystem() = default;

  virtual void Play(bool withChildren = true) = 0;
  virtual void Stop(bool withChildren = true) = 0;
  virtual bool isPlaying() const = 0;
  virtual bool isStopped() const = 0;
  virtual void SetPosition(Platform::Vector3 position) = 0;
  virtual void LookAt(Platform::Vector3 worldPosition) = 0;
  virtual void SetLocalScale(Platform::Vector3 scale) = 0;
  virtual void SetEmissionRate(float perSecond) = 0;
};

}  // namespace SKV
