#pragma once
// A switch placed on a track: a ship flying into it raises the effect the level configured
// for it (doors, branching paths...).

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"

namespace SKV {

class SwitchZone : public Platform::Behaviour {
 public:
  // What the level wired to the switch.
  Platform::Event<> onActivated;

  void Activate() { onActivated.Invoke(); }
};

}  // namespace SKV
