#pragma once
// What the networked race asks of the race manager.

#include "game/track/TimeoutReason.hpp"

namespace SKV::Managers {

class IRaceManager {
 public:
  virtual ~IRaceManager() = default;
  // Leaves the race involuntarily; the hub shows why.
  virtual void Timeout(TimeoutReason reason) {}
};

}  // namespace SKV::Managers
