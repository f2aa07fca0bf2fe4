#pragma once
// A ship's trail: a cosmetic trail behind a booster, or a flame trail of a ship visual.

#include "platform/engine/math/Color.hpp"

namespace Platform {
class Gradient;
}

namespace SKV {

class IParticleSystem;

class IShipTrail {
 public:
  virtual ~IShipTrail() = default;

  // The trail leaves points while emitting.
  virtual bool emitting() const = 0;
  virtual void SetEmitting(bool emitting) = 0;
  // Seconds a trail point lives; +infinity freezes the trail.
  virtual float pointLife() const = 0;
  virtual void SetPointLife(float seconds) = 0;
  virtual void Clear() = 0;
  // Whether the trail's time follows the game speed (it slows with a stopped race) or runs
  // on real time.
  virtual bool usesGameSpeed() const = 0;
  virtual void SetUsesGameSpeed(bool uses) = 0;
  virtual void SetColour(const Platform::Gradient& gradient) = 0;
  virtual Platform::Color flameColor() const = 0;
  // The wall sparks a flame trail carries; may be null.
  virtual IParticleSystem* wallParticle() const = 0;
};

}  // namespace SKV
