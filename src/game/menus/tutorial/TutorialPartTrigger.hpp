#pragma once
// A place on the tutorial track where the next lesson starts: the ship within its radius
// triggers it, slowing time when asked (at once when the pause is instant).

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV::States {

class TutorialPartTrigger : public Platform::Behaviour {
 public:
  float _radius = 1.0f;
  bool _pauseTime = true;
  bool _instantPause = false;

  Platform::Transform& Target() { return transform(); }
  float Radius() const noexcept { return _radius; }
  bool PauseTime() const noexcept { return _pauseTime; }
  bool InstantPause() const noexcept { return _instantPause; }
};

}  // namespace SKV::States
