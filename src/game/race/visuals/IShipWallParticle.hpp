#pragma once
// The wall sparks of one booster.

#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class IParticleSystem;

class IShipWallParticle {
 public:
  virtual ~IShipWallParticle() = default;

  // Plays the sparks where they stand, their emission scaled, facing the wall direction (a
  // point off the wall along its normal) or the look point.
  virtual void Play(float scale, Platform::Vector3 wallPoint, Platform::Vector3 lookPoint) = 0;
  // Places the sparks at the point where the flame meets the wall, in world space.
  virtual void SetPosition(Platform::Vector3 point) = 0;
  virtual void Stop() = 0;
  // The spark system whose playing state counts; may be null.
  virtual IParticleSystem* parentParticle() const = 0;
};

}  // namespace SKV
