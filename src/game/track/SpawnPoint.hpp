#pragma once
// SpawnPoint: one starting slot of a track; its object's position and facing are the
// slot's. The track's rules list the slots and ships are placed on them by index.

#include "platform/engine/Behaviour.hpp"

namespace SKV {

class SpawnPoint : public Platform::Behaviour {
 public:
  // Order of the slot on the grid, 0 first.
  int spawnIndex = 0;
};

}  // namespace SKV
