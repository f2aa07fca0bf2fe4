#pragma once
// The shared camera effects object of a race.

#include <functional>

#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class AnimationCurve;
}

namespace SKV {

class IThrustsCamera;
class IRacer;

class ICameraAddons {
 public:
  virtual ~ICameraAddons() = default;

  // The scene's camera effects, or null.
  static ICameraAddons* Find();

  // Shakes the follow camera directed from the point towards the player's ship, with a
  // tilt of the given strength.
  virtual void DirectionShake(IThrustsCamera* camera, float strength, Platform::Vector3 worldPoint) = 0;
  // Shakes while isOn answers true.
  virtual void SustainedShake(float shake, std::function<bool()> isOn, float frequency, float delay) = 0;
  virtual void WhirlpoolShake(IThrustsCamera* camera, float shake, float decay) = 0;
  virtual void PositionOffset(IThrustsCamera* camera, IRacer* racer,
                              const Platform::AnimationCurve& curve, float offset, float duration) = 0;
  virtual void FovOffest(float duration, const Platform::AnimationCurve& curve, float mult) = 0;
};

}  // namespace SKV
