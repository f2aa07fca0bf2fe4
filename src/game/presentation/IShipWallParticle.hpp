#pragma once
// The wall sparks of one booster.

#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class IParticleSystem;

class IShipWallParticle {
 public:
  virtual ~IShipWallParticle() = default;

  // Plays the sparks at the wall point, their emission scaled, facing from the wall
  // direction towards the look point.
  virtual void Play(float scale, Platform::Vector3 wallPoint, Platform::Vector3 lookPoint) = 0;
  virtual void Stop() = 0;
  // The spark system whose playing state counts; may be null.
  virtual IParticleSystem* parentParticle() const = 0;
};

}  // namespace SKV
