#pragma once

#include "platform/engine/core/Behaviour.hpp"
#include "platform/realtime/runner/PlayerRef.hpp"

namespace SKV {

// On the runner's object, the matching hook for players that leave; nothing to do, since a
// leaving racer goes with its owner.
class PlayerDespawner : public Platform::Behaviour {
 public:
  void PlayerLeft(Platform::Realtime::PlayerRef player) {}
};

}  // namespace SKV
